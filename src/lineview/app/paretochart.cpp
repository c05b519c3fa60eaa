/*
 * Draws the causes of failure as bars against a count axis on the left, and their cumulative share
 * as a line against a fixed axis from 0 to 100 on the right. showBars replaces the whole picture
 * and keeps the list it was given. Clicks and keys both end in barClicked, which looks the index
 * up in that list and emits the cause. The mark is kept as an index, so new bars leave it at its
 * place, not with its cause.
 */
#include "paretochart.h"

#include "chartlook.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QKeyEvent>
#include <QLineSeries>
#include <QValueAxis>

namespace {

// More bars than this slant their names.
constexpr int manyBars = 8;

} // namespace

ParetoChart::ParetoChart(QWidget *parent)
    : QChartView(new QChart, parent)
    , m_counts(new QBarSet(tr("Failures"), this))
    , m_cumulative(new QLineSeries(this))
    , m_causes(new QBarCategoryAxis(this))
    , m_countAxis(new QValueAxis(this))
{
    setObjectName(QStringLiteral("pareto"));
    setAccessibleName(tr("Causes of failure"));
    setAccessibleDescription(tr("Click a bar, or move to it with Left and Right and press Enter, to list the failures it counts"));
    setFocusPolicy(Qt::StrongFocus);
    chart()->setTitle(tr("Causes of failure"));
    m_counts->setColor(chartlook::causeBar());
    m_counts->setBorderColor(chartlook::causeBar());
    m_counts->setSelectedColor(chartlook::cumulative());
    auto *bars = new QBarSeries(this);
    bars->append(m_counts);
    m_cumulative->setName(tr("Cumulative %"));
    chartlook::styleLine(m_cumulative, chartlook::cumulative());
    m_cumulative->setPointsVisible(true);
    chart()->addSeries(bars);
    chart()->addSeries(m_cumulative);
    m_causes->setTitleText(tr("Cause"));
    // A cause's name whole: slanted, it has the room, and cut short, "port-mis…" and "port-busy"
    // could not be told apart.
    m_causes->setTruncateLabels(false);
    m_countAxis->setLabelFormat(QStringLiteral("%d"));
    m_countAxis->setTitleText(tr("Failures"));
    auto *percent = new QValueAxis(this);
    percent->setRange(0, 100);
    percent->setLabelFormat(QStringLiteral("%d %"));
    percent->setTitleText(tr("Cumulative %"));
    // An axis has to be in the chart before a series can be attached to it, and the series have to
    // be there as well.
    chart()->addAxis(m_causes, Qt::AlignBottom);
    chart()->addAxis(m_countAxis, Qt::AlignLeft);
    chart()->addAxis(percent, Qt::AlignRight);
    bars->attachAxis(m_causes);
    bars->attachAxis(m_countAxis);
    m_cumulative->attachAxis(m_causes);
    m_cumulative->attachAxis(percent);
    chartlook::apply(chart());
    setRenderHint(QPainter::Antialiasing);
    connect(m_counts, &QBarSet::clicked, this, &ParetoChart::barClicked);
}

void ParetoChart::showBars(const QList<ParetoBar> &bars)
{
    m_bars = bars;
    QStringList causes;
    QList<qreal> counts;
    QList<QPointF> cumulative;
    // Starts at 1 so that the count axis still has a height when there are no bars.
    int most = 1;
    for (const ParetoBar &bar : bars) {
        // The size is read before the cause is appended, so it is this bar's index: the third
        // point lies at x = 2, where the axis puts the third category.
        cumulative.append({double(causes.size()), bar.cumulativePercent});
        causes.append(bar.cause);
        counts.append(bar.count);
        most = std::max(most, bar.count);
    }
    m_counts->remove(0, m_counts->count());
    m_counts->append(counts);
    m_causes->clear();
    m_causes->append(causes);
    m_cumulative->replace(cumulative);
    m_countAxis->setRange(0, most);
    // Whole numbers on the ticks.
    m_countAxis->applyNiceNumbers();
    // Slanted where many bars would cut their causes' names short.
    m_causes->setLabelsAngle(bars.size() > manyBars ? -45 : 0);
    // With bar 5 marked and three bars left, min(5, 2) marks the last one; with none left the mark
    // becomes -1.
    markBar(std::min<int>(m_marked, int(bars.size()) - 1));
}

void ParetoChart::markBar(int index)
{
    m_marked = index;
    // selectBar adds to the selection, so the old mark has to go first; -1 leaves no bar marked.
    m_counts->deselectAllBars();
    if (index >= 0)
        m_counts->selectBar(index);
}

void ParetoChart::keyPressEvent(QKeyEvent *event)
{
    const int last = int(m_bars.size()) - 1;
    switch (event->key()) {
    case Qt::Key_Left: markBar(std::max(0, m_marked - 1)); break;
    // From no mark, -1, this goes to the first bar; at the last bar it stays there.
    case Qt::Key_Right: markBar(std::min(last, m_marked + 1)); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: barClicked(m_marked); break;
    // Returns before accept below, so that the base class decides whether the key was used.
    default: QChartView::keyPressEvent(event); return;
    }
    event->accept();
}

void ParetoChart::barClicked(int index)
{
    // Enter with no bar marked arrives here as -1.
    if (index < 0 || index >= m_bars.size())
        return;
    markBar(index);
    emit causeChosen(m_bars.at(index).cause);
}
