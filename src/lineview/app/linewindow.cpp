/*
 * Builds the window of the line view and keeps its counts in step with incoming runs. Runs from
 * the bench log and the live sources gather in m_runs and start m_refresh, which leads to
 * refreshNow(). That goes through the runs, notes the indices of those the filter keeps in
 * m_shown, and hands the tally to the totals and charts. The failure list and the CSV export read
 * m_shown, so they follow the filter as well. The indices hold only as long as m_runs keeps its
 * order, which is why a bench log read from the start clears them.
 */
#include "linewindow.h"

#include "benchlogwatcher.h"
#include "chartexport.h"
#include "consolestart.h"
#include "failurelist.h"
#include "filterbar.h"
#include "hourchart.h"
#include "linecounts.h"
#include "livesource.h"
#include "paretochart.h"
#include "portstable.h"
#include "recordview.h"
#include "runexport.h"
#include "runfilter.h"
#include "totalsbar.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Counts again each minute even when no run arrives, since today and the shift move with the
// clock.
constexpr int periodClockMs = 60 * 1000;

} // namespace

LineWindow::LineWindow(const QString &benchLogPath, const QString &station, const QList<LiveSource *> &live,
                       QWidget *parent)
    : QMainWindow(parent)
    , m_station(station)
    , m_ports(new PortsTable(station, this))
    , m_filter(new FilterBar(this))
    , m_totals(new TotalsBar(this))
    , m_charts(new QTabWidget(this))
    , m_hours(new HourChart(this))
    , m_pareto(new ParetoChart(this))
    , m_failures(new FailureList(this))
    , m_record(new RecordView(station, this))
    , m_problems(new QLabel(this))
    , m_log(new BenchLogWatcher(benchLogPath, station, this))
{
    setWindowTitle(tr("Quellart Line"));
    setAccessibleName(tr("Quellart Line"));
    auto *split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(buildPorts());
    split->addWidget(buildCounts());
    split->setStretchFactor(1, 1);
    setCentralWidget(split);
    m_problems->setObjectName(QStringLiteral("problems"));
    m_problems->setWordWrap(true);
    statusBar()->addWidget(m_problems, 1);

    // With no delay, it fires once when the event loop is next reached. Starting it while it waits
    // merely restarts it, so ten runs arriving in one go cost one count, not ten.
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(0);
    connect(&m_refresh, &QTimer::timeout, this, &LineWindow::refreshNow);
    m_periodClock.setInterval(periodClockMs);
    connect(&m_periodClock, &QTimer::timeout, this, &LineWindow::refreshNow);
    m_periodClock.start();
    connect(m_filter, &FilterBar::changed, this, [this] { m_refresh.start(); });
    connect(m_pareto, &ParetoChart::causeChosen, this, &LineWindow::showCause);
    connect(m_failures, &FailureList::recordWanted, m_record, &RecordView::showRecordOf);
    connect(m_ports, &PortsTable::consoleWanted, this, &LineWindow::consoleWanted);
    connect(m_log, &BenchLogWatcher::runsRead, this, &LineWindow::benchLogRead);
    connect(m_log, &BenchLogWatcher::problemChanged, this, [this](const QString &problem) {
        m_benchLogProblem = problem;
        showProblems();
    });
    // Offered at once, so that this station can be chosen before a run names it.
    m_filter->offerStation(m_station);
    for (LiveSource *source : live) {
        connect(source, &LiveSource::runArrived, this, &LineWindow::runArrived);
        connect(source, &LiveSource::portChanged, m_ports, &PortsTable::showPort);
        connect(source, &LiveSource::stationChanged, m_ports, &PortsTable::showStation);
        connect(source, &LiveSource::problemChanged, this, [this, source](const QString &problem) {
            // Kept for each source, so that one source's news does not wipe out another's problem.
            // An empty text replaces the earlier one and so clears it.
            m_liveProblems.insert(source, problem);
            showProblems();
        });
    }
    // Read before the window first shows, so that it opens with the counts rather than with noughts.
    m_log->readNow();
    // The read has at most started m_refresh, which still waits for the event loop. Counting here
    // fills the window now, and refreshNow() stops the timer, so the same runs are not counted
    // twice.
    refreshNow();
}

QWidget *LineWindow::buildPorts()
{
    auto *ports = new QWidget(this);
    auto *layout = new QVBoxLayout(ports);
    layout->setContentsMargins({});
    layout->addWidget(m_ports);
    // Many boards at once from this PC: their consoles may stay out of the way, each one brought
    // forward from its row when wanted.
    auto *minimised = new QCheckBox(tr("Start consoles &minimised"), this);
    minimised->setObjectName(QStringLiteral("startConsolesMinimised"));
    minimised->setAccessibleName(tr("Start consoles minimised"));
    // Set before the connection below, so that showing the stored choice does not store it again.
    minimised->setChecked(consolereach::startConsolesMinimised());
    connect(minimised, &QCheckBox::toggled, this, &consolereach::setStartConsolesMinimised);
    layout->addWidget(minimised);
    return ports;
}

QWidget *LineWindow::buildCounts()
{
    auto *counts = new QWidget(this);
    auto *layout = new QVBoxLayout(counts);
    layout->addWidget(m_filter);
    layout->addWidget(m_totals);
    m_charts->setAccessibleName(tr("Charts"));
    m_charts->addTab(m_hours, tr("Boards per &hour"));
    m_charts->addTab(m_pareto, tr("&Causes of failure"));
    // Charts and failures share the spare height three to two; the rows above and between them
    // have no stretch.
    layout->addWidget(m_charts, 3);

    auto *exports = new QHBoxLayout;
    const auto addButton = [this, exports](const QString &text, const QString &name, void (LineWindow::*action)()) {
        auto *button = new QPushButton(text, this);
        button->setObjectName(name);
        // The ampersand marks the shortcut key and would be part of the name: "Save chart as
        // P&NG…" becomes "Save chart as PNG…".
        button->setAccessibleName(QString(text).remove(QLatin1Char('&')));
        connect(button, &QPushButton::clicked, this, action);
        exports->addWidget(button);
    };
    addButton(tr("Save chart as P&NG…"), QStringLiteral("savePng"), &LineWindow::saveChartAsPng);
    addButton(tr("Save chart as S&VG…"), QStringLiteral("saveSvg"), &LineWindow::saveChartAsSvg);
    addButton(tr("Save &runs as CSV…"), QStringLiteral("saveCsv"), &LineWindow::saveRunsAsCsv);
    exports->addStretch();
    layout->addLayout(exports);

    auto *failures = new QSplitter(Qt::Horizontal, counts);
    failures->addWidget(m_failures);
    failures->addWidget(m_record);
    layout->addWidget(failures, 2);
    return counts;
}

void LineWindow::setSavePathAsker(SavePathAsker asker)
{
    // Once set, it takes the place of the file dialog in askSavePath().
    m_savePathAsker = std::move(asker);
}

void LineWindow::benchLogRead(const QList<LineRun> &runs, bool fromStart)
{
    if (fromStart) {
        // The runs' indices change.
        m_shown.clear();
        // The log's runs come again from its start, so the earlier ones go before the new ones are
        // added below.
        m_runs.dropBenchLogOf(m_station);
    }
    m_filter->offerChoicesFrom(runs);
    m_runs.add(runs);
    // Also for an empty list: a log replaced by one without runs still has to bring the counts
    // down.
    m_refresh.start();
}

void LineWindow::runArrived(const LineRun &run)
{
    // A run that add() turns down changes no count, so it needs neither a new choice nor a
    // refresh.
    if (!m_runs.add(run))
        return;
    m_filter->offerChoicesFrom({run});
    m_refresh.start();
}

void LineWindow::refreshNow()
{
    // A call from the minute clock or the constructor already does what a waiting refresh was
    // started for.
    m_refresh.stop();
    // The filter is made once, so that the whole pass is measured against the same moment.
    const RunSelector selector(m_filter->filter(QDateTime::currentDateTime()));
    LineTally tally;
    m_shown.clear();
    for (qsizetype index = 0; index < m_runs.size(); ++index) {
        const LineRun run = m_runs.at(index);
        if (selector.keeps(run)) {
            // If the filter keeps runs 1 and 3 of five, m_shown holds 1, 3: the order of m_runs,
            // which the CSV export then follows.
            m_shown.append(index);
            tally.add(run);
        }
    }
    m_totals->showTotals(tally.totals());
    m_hours->showHours(tally.boardsPerHour());
    m_pareto->showBars(tally.pareto());
    // After the loop, as showCause() reads the new m_shown. The cause stays chosen even when no
    // run shown has it any more; the list is then empty.
    if (!m_cause.isEmpty())
        showCause(m_cause);
    emit refreshed();
}

void LineWindow::showCause(const QString &cause)
{
    // Remembered, so that the next refresh can fill the list again for the same cause.
    m_cause = cause;
    QList<LineRun> failures;
    for (const qsizetype index : std::as_const(m_shown)) {
        LineRun run = m_runs.at(index);
        // The kind is tested first, so the cause is asked of failed runs alone.
        if (kindOf(run) == RunKind::Failed && causeOf(run) == cause)
            failures.append(std::move(run));
    }
    m_failures->showFailures(cause, failures);
}

void LineWindow::showProblems()
{
    // Put together anew from the stored texts, the bench log's first and one to a line; with none
    // left, the label is emptied.
    QStringList problems;
    if (!m_benchLogProblem.isEmpty())
        problems.append(m_benchLogProblem);
    for (const QString &problem : std::as_const(m_liveProblems)) {
        if (!problem.isEmpty())
            problems.append(problem);
    }
    m_problems->setText(problems.join(QLatin1Char('\n')));
}

void LineWindow::showHourChart()
{
    m_charts->setCurrentWidget(m_hours);
}

void LineWindow::showParetoChart()
{
    m_charts->setCurrentWidget(m_pareto);
}

QChartView *LineWindow::chartShown() const
{
    // The cast gives the conditional one type: pointers to two different chart classes have no
    // common one by themselves.
    return m_charts->currentWidget() == m_pareto ? static_cast<QChartView *>(m_pareto) : m_hours;
}

QString LineWindow::askSavePath(const QString &title, const QString &fileName, const QString &filter) const
{
    if (m_savePathAsker)
        return m_savePathAsker(title, fileName, filter);
    // The dialog wants a parent that is not const, hence the cast. Cancelling gives an empty path,
    // on which the callers write nothing and show no warning.
    return QFileDialog::getSaveFileName(const_cast<LineWindow *>(this), title, fileName, filter);
}

void LineWindow::sayNotSaved(const QString &path)
{
    QMessageBox::warning(this, tr("Not saved"), tr("Could not write %1.").arg(path));
}

void LineWindow::saveChartAsPng()
{
    const QString path = askSavePath(tr("Save the chart as PNG"), QStringLiteral("chart.png"), tr("PNG images (*.png)"));
    if (!path.isEmpty() && !saveChartPng(chartShown(), path))
        sayNotSaved(path);
}

void LineWindow::saveChartAsSvg()
{
    const QString path = askSavePath(tr("Save the chart as SVG"), QStringLiteral("chart.svg"), tr("SVG images (*.svg)"));
    if (!path.isEmpty() && !saveChartSvg(chartShown(), path))
        sayNotSaved(path);
}

void LineWindow::saveRunsAsCsv()
{
    const QString path = askSavePath(tr("Save the runs as CSV"), QStringLiteral("runs.csv"), tr("CSV files (*.csv)"));
    if (path.isEmpty())
        return;
    // Takes the runs of the last refresh, so the filter applies but the chosen cause does not.
    BenchLogText runs;
    for (const qsizetype index : std::as_const(m_shown))
        runs.add(m_runs.at(index));
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it in place at commit(), so when one of these
    // steps fails, a file already at the path keeps its content.
    if (!file.open(QIODevice::WriteOnly) || file.write(runs.text()) < 0 || !file.commit())
        sayNotSaved(path);
}
