/*
 * Keeps one row for each pair of station and port, added when the pair is first reported; later
 * reports rewrite only its state. showPort stores the report in m_ports and showStation keeps
 * m_offline, and both take the text from stateText, so an offline station covers its ports' states
 * without losing them. In this station's rows the button and the activation of a cell both end in
 * consoleWanted.
 */
#include "portstable.h"

#include "resulttext.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace {

// The line feed keeps the pairs apart: without it "a" with "bc" and "ab" with "c" would share a
// key.
QString keyOf(const QString &station, const QString &port)
{
    return station + QLatin1Char('\n') + port;
}

} // namespace

PortsTable::PortsTable(const QString &station, QWidget *parent) : QTableWidget(0, 4, parent), m_station(station)
{
    setObjectName(QStringLiteral("ports"));
    setAccessibleName(tr("Ports of the line"));
    setHorizontalHeaderLabels({tr("Station"), tr("Port"), tr("State"), tr("Console")});
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // addRow fills a row cell by cell under a fixed number; sorting could move the row in between.
    setSortingEnabled(false);
    verticalHeader()->hide();
    // Rows of a fixed height, so that the 24 rows fit as sizeHint promises.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // sizeHint counts with this same height: a font 17 pixels high gives rows of 29, and 24 of
    // them take 696.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 12);
    horizontalHeader()->setSectionResizeMode(StateColumn, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(StationColumn, QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(PortColumn, QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(ConsoleColumn, QHeaderView::ResizeToContents);
    // A row of this station's brings its console forward itself too, on Enter or a double click:
    // the way for the keyboard, and for a screen reader, which does not reach a button in a cell.
    connect(this, &QTableWidget::itemActivated, this, [this](const QTableWidgetItem *activated) {
        // Any cell of the row may be the one activated, so the names are read from their own
        // columns.
        const QString rowStation = item(activated->row(), StationColumn)->text();
        if (rowStation == m_station)
            emit consoleWanted(rowStation, item(activated->row(), PortColumn)->text());
    });
}

QSize PortsTable::sizeHint() const
{
    const int height = horizontalHeader()->sizeHint().height()
        + rowsShownAtLeast * verticalHeader()->defaultSectionSize() + 2 * frameWidth();
    // Wide enough for a station's name, a port's path, the longest state and the button side by
    // side: the state is what the table is read for, and the table's own hint would cut it to "…".
    const QFontMetrics metrics = fontMetrics();
    // Five of these go into the width: at 7 pixels a character each is 28, together 140.
    const int padding = 4 * metrics.averageCharWidth();
    int widestState = 0;
    // 100 is the percentage with the most digits.
    for (const QString &state : {tr("writing %1 %").arg(100), tr("station offline"), QStringLiteral("written, not verified"),
                                 QStringLiteral("read protection removed")})
        widestState = std::max(widestState, metrics.horizontalAdvance(state));
    const int width = metrics.horizontalAdvance(QStringLiteral("bench-00")) + metrics.horizontalAdvance(QStringLiteral("/dev/ttyUSB00"))
        + widestState + metrics.horizontalAdvance(tr("Show console")) + 5 * padding + verticalScrollBar()->sizeHint().width()
        + 2 * frameWidth();
    return {width, height};
}

// Compares the texts of the cells themselves, so a row must have both items, as addRow sees to.
int PortsTable::rowOf(const QString &station, const QString &port) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (item(row, StationColumn)->text() == station && item(row, PortColumn)->text() == port)
            return row;
    }
    return -1;
}

void PortsTable::addRow(const QString &station, const QString &port)
{
    const int row = rowCount();
    insertRow(row);
    setItem(row, StationColumn, new QTableWidgetItem(station));
    setItem(row, PortColumn, new QTableWidgetItem(port));
    // Made empty at once, because showPort and showStation write into it without asking whether it
    // exists.
    setItem(row, StateColumn, new QTableWidgetItem);
    if (station != m_station)
        return;
    auto *show = new QPushButton(tr("Show console"), this);
    show->setAccessibleName(tr("Show the console of %1 on %2").arg(port, station));
    // Station and port are captured as copies: the button is clicked long after these references
    // have ended.
    connect(show, &QPushButton::clicked, this, [this, station, port] { emit consoleWanted(station, port); });
    setCellWidget(row, ConsoleColumn, show);
}

QString PortsTable::stateText(const PortLive &port) const
{
    // Asked first, so that offline outranks whatever the port last reported.
    if (m_offline.contains(port.station))
        return tr("station offline");
    switch (port.phase) {
    case PortLive::Phase::Idle: return tr("idle");
    case PortLive::Phase::Writing: return tr("writing %1 %").arg(port.percent);
    case PortLive::Phase::Done: return resultText(port.result);
    }
    return {};
}

void PortsTable::showPort(const PortLive &port)
{
    // Stored even while the station is offline, so that showStation can bring back the latest
    // state.
    m_ports.insert(keyOf(port.station, port.port), port);
    int row = rowOf(port.station, port.port);
    if (row < 0) {
        addRow(port.station, port.port);
        // addRow appends, so the new row is the last.
        row = rowCount() - 1;
    }
    item(row, StateColumn)->setText(stateText(port));
}

void PortsTable::showStation(const QString &station, bool online)
{
    // Remembered even when the station has no row yet: a port reported later then shows as offline
    // from the start.
    if (online)
        m_offline.remove(station);
    else
        m_offline.insert(station);
    for (int row = 0; row < rowCount(); ++row) {
        // The stored report is found for each row, since showPort inserts it before it adds the
        // row.
        if (item(row, StationColumn)->text() == station)
            item(row, StateColumn)->setText(stateText(m_ports.value(keyOf(station, item(row, PortColumn)->text()))));
    }
}
