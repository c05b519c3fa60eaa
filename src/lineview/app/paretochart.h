#pragma once

#include "linecounts.h"

#include <QChartView>

class QBarCategoryAxis;
class QBarSet;
class QLineSeries;
class QValueAxis;

// The causes of failure, the most frequent first, as bars, with the cumulative share as a line.
// A bar clicked chooses its cause.
class ParetoChart : public QChartView
{
    Q_OBJECT
public:
    explicit ParetoChart(QWidget *parent = nullptr);
    void showBars(const QList<ParetoBar> &bars);
    const QList<ParetoBar> &bars() const { return m_bars; }
    QBarSet *barSet() const { return m_counts; }

signals:
    void causeChosen(const QString &cause);

protected:
    // Left and Right move from bar to bar, Enter or Space chooses the bar's cause, as a click does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void barClicked(int index);
    void markBar(int index);

    QBarSet *m_counts;
    QLineSeries *m_cumulative;
    QBarCategoryAxis *m_causes;
    QValueAxis *m_countAxis;
    QList<ParetoBar> m_bars;
    int m_marked = -1;
};
