#include "historypane.h"

#include "partlayout.h"
#include "runhistorymodel.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

#include <algorithm>
#include <utility>

namespace {

// Room for the text in a column of the history, with the cell's margins and a gap to the next.
int historyColumnWidth(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(text) + 2 * metrics.horizontalAdvance(u'0');
}

// The history shows up to a few runs and scrolls past them: it never takes more of the console.
constexpr int historyRowsShown = 3;

} // namespace

HistoryPane::HistoryPane(console::RunHistoryModel *model, const QFont &font, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_view(new QTableView(this))
    , m_totals(new QLabel(this))
{
    m_view->setObjectName(QStringLiteral("history"));
    m_view->setAccessibleName(QCoreApplication::translate("ConsoleWindow", "Runs of this console"));
    m_view->setModel(model);
    m_view->setFont(font);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setShowGrid(false);
    m_view->setWordWrap(false);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the history for the buttons rather than walking its cells.
    m_view->setTabKeyNavigation(false);
    // A scroll bar would cover the one row a first run has; the last column gives way instead.
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->horizontalHeader()->hide();
    m_view->verticalHeader()->hide();
    // Rows of one fixed height and columns of set widths: a run added costs the view the one row,
    // where sizing to the contents would measure every row each time.
    const int rowHeight = QFontMetrics(font).lineSpacing() + 2;
    m_view->verticalHeader()->setMinimumSectionSize(rowHeight);
    m_view->verticalHeader()->setDefaultSectionSize(rowHeight);
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->horizontalHeader()->setStretchLastSection(true);
    // Widths for the first run; the number and the mark columns widen as longer ones come.
    m_view->setColumnWidth(console::RunHistory::Number, historyColumnWidth(font, QStringLiteral("0")));
    m_view->setColumnWidth(console::RunHistory::Outcome, historyColumnWidth(font, console::outcomeMark(true)));
    m_view->setColumnWidth(console::RunHistory::EndedAt, historyColumnWidth(font, QStringLiteral("00:00:00")));

    m_totals->setObjectName(QStringLiteral("totals"));
    m_totals->setAccessibleName(QCoreApplication::translate("ConsoleWindow", "Totals of this console"));
    m_totals->setTextFormat(Qt::PlainText);
    // Boards and runs take more than a narrow console's line in some languages.
    m_totals->setWordWrap(true);
    m_totals->hide();

    // The totals on a line of their own: they name boards and runs, and the history keeps its width.
    QBoxLayout *layout = partLayout(this, QBoxLayout::TopToBottom);
    layout->addWidget(m_view);
    layout->addWidget(m_totals);
    hide();

    connect(model, &QAbstractItemModel::rowsInserted, this, &HistoryPane::runAdded);
}

void HistoryPane::runAdded()
{
    const int row = m_model->rowCount() - 1;
    const QFont font = m_view->font();
    // The number column widens as the numbers gain a digit, the mark column for a longer mark: each
    // a few times in a console's life.
    const QString number = m_model->history().cell(row, console::RunHistory::Number);
    const QString outcome = m_model->history().cell(row, console::RunHistory::Outcome);
    for (const auto &[column, text] : {std::pair(console::RunHistory::Number, QString(number.size(), u'0')),
                                       std::pair(console::RunHistory::Outcome, outcome)}) {
        const int width = historyColumnWidth(font, text);
        if (width > m_view->columnWidth(column))
            m_view->setColumnWidth(column, width);
    }
    m_view->setFixedHeight(m_view->verticalHeader()->defaultSectionSize() * std::min(row + 1, historyRowsShown));
    show();
    // A first run's totals say no more than its verdict and the title.
    m_totals->setText(m_model->history().countText());
    m_totals->setVisible(m_model->rowCount() > 1);
    // The latest run shows; the earlier ones are a scroll away.
    m_view->scrollToBottom();
}
