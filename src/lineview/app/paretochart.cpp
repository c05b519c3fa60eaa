#include "paretochart.h"

#include "chartlook.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLineSeries>
#include <QValueAxis>

ParetoChart::ParetoChart(QWidget *parent)
    : QChartView(new QChart, parent)
    , m_counts(new QBarSet(tr("Failures"), this))
    , m_cumulative(new QLineSeries(this))
    , m_causes(new QBarCategoryAxis(this))
    , m_countAxis(new QValueAxis(this))
{
    setObjectName(QStringLiteral("pareto"));
    setAccessibleName(tr("Causes of failure"));
    setAccessibleDescription(tr("Click a bar to list the failures it counts"));
    chart()->setTitle(tr("Causes of failure"));
    m_counts->setColor(chartlook::causeBar());
    m_counts->setBorderColor(chartlook::causeBar());
    auto *bars = new QBarSeries(this);
    bars->append(m_counts);
    m_cumulative->setName(tr("Cumulative %"));
    chartlook::styleLine(m_cumulative, chartlook::cumulative());
    m_cumulative->setPointsVisible(true);
    chart()->addSeries(bars);
    chart()->addSeries(m_cumulative);
    m_causes->setTitleText(tr("Cause"));
    m_countAxis->setLabelFormat(QStringLiteral("%d"));
    m_countAxis->setTitleText(tr("Failures"));
    auto *percent = new QValueAxis(this);
    percent->setRange(0, 100);
    percent->setLabelFormat(QStringLiteral("%d %"));
    percent->setTitleText(tr("Cumulative %"));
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
    int most = 1;
    for (const ParetoBar &bar : bars) {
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
}

void ParetoChart::barClicked(int index)
{
    if (index >= 0 && index < m_bars.size())
        emit causeChosen(m_bars.at(index).cause);
}
