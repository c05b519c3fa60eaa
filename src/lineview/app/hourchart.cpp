#include "hourchart.h"

#include "chartlook.h"

#include <QChart>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QValueAxis>

HourChart::HourChart(QWidget *parent)
    : QChartView(new QChart, parent), m_written(new QLineSeries(this)), m_failed(new QLineSeries(this))
{
    setObjectName(QStringLiteral("boardsPerHour"));
    setAccessibleName(tr("Boards per hour"));
    m_written->setName(tr("Written"));
    m_failed->setName(tr("Failed"));
    chartlook::styleLine(m_written, chartlook::written());
    chartlook::styleLine(m_failed, chartlook::failed());
    chart()->setTitle(tr("Boards per hour"));
    chart()->addSeries(m_written);
    chart()->addSeries(m_failed);
    auto *time = new QDateTimeAxis(chart());
    time->setFormat(QStringLiteral("dd.MM. HH:mm"));
    time->setTitleText(tr("Hour"));
    auto *boards = new QValueAxis(chart());
    boards->setLabelFormat(QStringLiteral("%d"));
    boards->setTitleText(tr("Boards"));
    chart()->addAxis(time, Qt::AlignBottom);
    chart()->addAxis(boards, Qt::AlignLeft);
    for (QLineSeries *series : {m_written, m_failed}) {
        // Points as well as lines: a period of one hour has one point, which a line alone leaves out.
        series->setPointsVisible(true);
        series->attachAxis(time);
        series->attachAxis(boards);
    }
    chartlook::apply(chart());
    setRenderHint(QPainter::Antialiasing);
}

void HourChart::showHours(const QList<HourCount> &hours)
{
    QList<QPointF> written;
    QList<QPointF> failed;
    // Each hour's count at the hour's middle, inside the span it counts: at its start, the first
    // hour's point would lie on the axis, and a period of one hour would show nothing.
    const auto middleOf = [](const QDateTime &hour) { return double(hour.toMSecsSinceEpoch() + 1800 * 1000); };
    int most = 1;
    // Every hour from the first to the last, those without a board at nought, so that a pause shows.
    QDateTime hour;
    if (!hours.isEmpty())
        hour = std::max(hours.first().hour, hours.last().hour.addSecs(-3600 * (hoursShownAtMost - 1)));
    for (const HourCount &count : hours) {
        if (count.hour < hour)
            continue;
        for (; hour < count.hour; hour = hour.addSecs(3600)) {
            written.append({middleOf(hour), 0});
            failed.append({middleOf(hour), 0});
        }
        written.append({middleOf(count.hour), double(count.written)});
        failed.append({middleOf(count.hour), double(count.failed)});
        most = std::max({most, count.written, count.failed});
        hour = count.hour.addSecs(3600);
    }
    m_written->replace(written);
    m_failed->replace(failed);
    const QList<QAbstractAxis *> timeAxes = chart()->axes(Qt::Horizontal);
    if (!written.isEmpty()) {
        const QDateTime from = QDateTime::fromMSecsSinceEpoch(qint64(written.first().x())).addSecs(-1800);
        const QDateTime to = QDateTime::fromMSecsSinceEpoch(qint64(written.last().x())).addSecs(1800);
        timeAxes.front()->setRange(from, to);
    }
    auto *boards = static_cast<QValueAxis *>(chart()->axes(Qt::Vertical).front());
    boards->setRange(0, most);
    // Whole numbers on the ticks.
    boards->applyNiceNumbers();
}
