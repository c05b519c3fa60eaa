/*
 * Writes what the window's widgets show into a text file of tab-separated lines, each begun by a
 * word for its kind. A timer calls write, which goes from the totals through the chart in front
 * and the Pareto's bars to the ports. The totals are found by the object names TotalsBar gives
 * them. The window is held by reference and must outlive this object.
 */
#include "shownfigures.h"

#include "linewindow.h"
#include "paretochart.h"
#include "portstable.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QLabel>
#include <QLineSeries>
#include <QSaveFile>
#include <QTabWidget>
#include <QTextStream>

namespace {

constexpr int everyMs = 500;

// A text on one line of the file, whatever it holds.
QString oneLine(QString text)
{
    // A tab separates fields and a line feed ends a line, so either one inside a name would break
    // the line's layout.
    return text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\t'), QLatin1Char(' '));
}

} // namespace

ShownFigures::ShownFigures(const LineWindow &window, const QString &path) : m_window(window), m_path(path)
{
    m_timer.setInterval(everyMs);
    connect(&m_timer, &QTimer::timeout, this, &ShownFigures::write);
    // The first file comes one interval after construction, not at once.
    m_timer.start();
}

void ShownFigures::write() const
{
    // The file at the path is replaced only by commit, so a reader finds the old contents or the
    // new, not half of them.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QTextStream out(&file);
    for (const char *figure : {"written", "failed", "yield", "protectionRemoved"}) {
        if (const auto *label = m_window.findChild<QLabel *>(QLatin1String(figure)))
            out << figure << '\t' << oneLine(label->text()) << '\n';
    }
    // The ampersand marks the tab's shortcut key and is not part of the name as shown.
    if (const auto *charts = m_window.findChild<QTabWidget *>())
        out << "chart\t" << oneLine(charts->tabText(charts->currentIndex()).remove(QLatin1Char('&'))) << '\n';
    // The bars as the chart draws them: its axis's names, its bars' heights, its line's points.
    QChart *chart = m_window.paretoChart()->chart();
    QStringList causes;
    for (QAbstractAxis *axis : chart->axes(Qt::Horizontal)) {
        if (auto *categories = qobject_cast<QBarCategoryAxis *>(axis))
            causes = categories->categories();
    }
    QList<QPointF> cumulative;
    for (QAbstractSeries *series : chart->series()) {
        if (const auto *line = qobject_cast<QLineSeries *>(series))
            cumulative = line->points();
    }
    const QBarSet *bars = m_window.paretoChart()->barSet();
    // The names lead: with three names and two heights the third line gets -1, and a missing point
    // of the line gives 0.
    for (int bar = 0; bar < causes.size(); ++bar)
        out << "bar\t" << oneLine(causes.at(bar)) << '\t' << (bar < bars->count() ? bars->at(bar) : -1) << '\t'
            << cumulative.value(bar).y() << '\n';
    const PortsTable *ports = m_window.portsTable();
    for (int row = 0; row < ports->rowCount(); ++row)
        out << "port\t" << oneLine(ports->item(row, PortsTable::StationColumn)->text()) << '\t'
            << oneLine(ports->item(row, PortsTable::PortColumn)->text()) << '\t'
            << oneLine(ports->item(row, PortsTable::StateColumn)->text()) << '\n';
    // The stream holds text back in its own buffer, which has to reach the file before commit.
    out.flush();
    file.commit();
}
