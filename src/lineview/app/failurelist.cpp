/*
 * Shows the failures of one cause in a read-only table and passes on the run behind an activated
 * row. The rows are filled from the sorted m_failures, so a row number is also an index into that
 * list; anything that reorders the one without the other would open the wrong record.
 */
#include "failurelist.h"

#include "resulttext.h"

#include <QHeaderView>

FailureList::FailureList(QWidget *parent) : QTableWidget(0, 6, parent)
{
    setObjectName(QStringLiteral("failures"));
    setAccessibleName(tr("Failures of the chosen cause"));
    setHorizontalHeaderLabels({tr("Started"), tr("Station"), tr("Port"), tr("Firmware"), tr("Result"), tr("Failure")});
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    connect(this, &QTableWidget::cellActivated, this, [this](int row, int) { rowActivated(row); });
}

void FailureList::showFailures(const QString &cause, const QList<LineRun> &failures)
{
    setAccessibleName(tr("Failures of the cause %1").arg(cause));
    m_failures = failures;
    // Stable, so that runs started at the same moment keep the order they came in.
    std::stable_sort(m_failures.begin(), m_failures.end(),
                     [](const LineRun &a, const LineRun &b) { return a.started > b.started; });
    // Set up with the updates held back: a cause may count thousands of failures.
    setUpdatesEnabled(false);
    // Down to no rows first, so that no selection is carried over to a run of another cause.
    setRowCount(0);
    setRowCount(int(m_failures.size()));
    for (int row = 0; row < m_failures.size(); ++row) {
        const LineRun &run = m_failures.at(row);
        // The order here has to match the header labels set in the constructor.
        const QString texts[] = {run.started.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                 run.station, run.port, run.firmware, resultText(run.result), run.failure};
        for (int column = 0; column < int(std::size(texts)); ++column)
            setItem(row, column, new QTableWidgetItem(texts[column]));
    }
    setUpdatesEnabled(true);
}

void FailureList::rowActivated(int row)
{
    if (row >= 0 && row < m_failures.size())
        emit recordWanted(m_failures.at(row));
}
