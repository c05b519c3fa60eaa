#pragma once

#include "linecounts.h"

#include <QChartView>

class QLineSeries;

// Boards written and failed in each hour, as two lines over time.
class HourChart : public QChartView
{
    Q_OBJECT
public:
    explicit HourChart(QWidget *parent = nullptr);
    void showHours(const QList<HourCount> &hours);

    // Hours drawn at the most; a longer range shows its last hours.
    static constexpr int hoursShownAtMost = 24 * 62;

private:
    QLineSeries *m_written;
    QLineSeries *m_failed;
};
