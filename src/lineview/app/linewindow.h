#pragma once

#include "linerun.h"
#include "runset.h"

#include <QHash>
#include <QMainWindow>
#include <QTimer>

#include <functional>

class BenchLogWatcher;
class FailureList;
class FilterBar;
class HourChart;
class LiveSource;
class ParetoChart;
class PortsTable;
class QChartView;
class QLabel;
class QTabWidget;
class RecordView;
class TotalsBar;

// The line view's window: the line's ports live on the left; on the right the runs of the chosen
// period, firmware and station counted, per hour and by cause, a cause's failures and a failure's
// record; the chart shown and the runs counted exported.
class LineWindow : public QMainWindow
{
    Q_OBJECT
public:
    // With no live source only the bench log is shown.
    LineWindow(const QString &benchLogPath, const QString &station, const QList<LiveSource *> &live,
               QWidget *parent = nullptr);

    // Where to save, asked of the user in a file dialog; tests answer in its place.
    using SavePathAsker = std::function<QString(const QString &title, const QString &fileName, const QString &filter)>;
    void setSavePathAsker(SavePathAsker asker);

    FilterBar *filterBar() const { return m_filter; }
    PortsTable *portsTable() const { return m_ports; }
    ParetoChart *paretoChart() const { return m_pareto; }
    FailureList *failureList() const { return m_failures; }
    RecordView *recordView() const { return m_record; }
    // How many runs the totals and the charts count.
    qsizetype shownCount() const { return m_shown.size(); }
    // Counts anew at once rather than when the events in hand are done.
    void refreshNow();

    void showHourChart();
    void showParetoChart();
    void saveChartAsPng();
    void saveChartAsSvg();
    void saveRunsAsCsv();

signals:
    // The hook for bringing a port's console forward, from its row.
    void consoleWanted(const QString &station, const QString &port);
    // The charts and totals show the runs read so far.
    void refreshed();

private:
    QWidget *buildPorts();
    QWidget *buildCounts();
    void benchLogRead(const QList<LineRun> &runs, bool fromStart);
    void runArrived(const LineRun &run);
    void showCause(const QString &cause);
    void showProblems();
    QChartView *chartShown() const;
    QString askSavePath(const QString &title, const QString &fileName, const QString &filter) const;
    void sayNotSaved(const QString &path);

    const QString m_station;
    RunSet m_runs;
    // The indices in m_runs of the runs counted.
    QList<qsizetype> m_shown;
    QString m_cause;
    QString m_benchLogProblem;
    QHash<const LiveSource *, QString> m_liveProblems; // each source's, as it last said
    SavePathAsker m_savePathAsker;

    PortsTable *m_ports;
    FilterBar *m_filter;
    TotalsBar *m_totals;
    QTabWidget *m_charts;
    HourChart *m_hours;
    ParetoChart *m_pareto;
    FailureList *m_failures;
    RecordView *m_record;
    QLabel *m_problems;
    BenchLogWatcher *m_log;
    // Many runs arriving together are counted once.
    QTimer m_refresh;
    // Today and this shift move on while the window is open.
    QTimer m_periodClock;
};
