// The line view's window, offscreen: the counts and the Pareto of a generated log, a live source's
// ports in their rows, a bar's failures and a failure's record, the exports, and lines appended while
// the window is open.

#include "benchlog.h"
#include "benchlogparser.h"
#include "consolestart.h"
#include "failurelist.h"
#include "filterbar.h"
#include "generatedbenchlog.h"
#include "hourchart.h"
#include "linewindow.h"
#include "livesource.h"
#include "paretochart.h"
#include "portstable.h"
#include "recordview.h"
#include "textfile.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCheckBox>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QChart>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

namespace {

// The station whose bench log the windows are given; a run or port under another name stands for a
// different PC.
const QString thisStation = QStringLiteral("bench-3");
// In UTC, so the generated logs hold the same moments wherever the test runs.
const QDateTime morning(QDate(2026, 12, 16), QTime(6, 0), QTimeZone::utc());

// A live source that says what a test tells it.
class FakeLiveSource : public LiveSource
{
    Q_OBJECT
public:
    using LiveSource::LiveSource;
};

// A missing label gives a text that names it, so the comparison fails with a readable message
// instead of the test crashing on a null pointer.
QString labelText(const LineWindow &window, const QString &name)
{
    const auto *label = window.findChild<QLabel *>(name);
    return label ? label->text() : QStringLiteral("no label %1").arg(name);
}

// One line as the consoles' code writes it, without the header. Milliseconds are lost in the ISO
// text, so a start read back can lie up to a second before the time given.
QByteArray benchLine(const QDateTime &started, const char *result, const char *cause = "", const QString &record = {})
{
    runlog::BenchLine line;
    line.started = started.toString(Qt::ISODate).toStdString();
    line.result = result;
    line.cause = cause;
    line.port = "/dev/ttyUSB0";
    line.firmware = "app.bin";
    line.firmwareSha256 = std::string(64, 'a');
    // Looks at the first character of the cause: an empty cause gives an empty failure text as
    // well, while the result may still say failed.
    line.failure = *cause ? "Failed to init device." : "";
    line.record = record.toStdString();
    return QByteArray::fromStdString(runlog::benchLogLine(line));
}

// Sets the period first and then refreshes at once, so the caller can check the labels and charts
// without waiting for the window to do so by itself.
void showEverything(LineWindow &window, const QDateTime &from, const QDateTime &to)
{
    window.filterBar()->chooseRange(from, to);
    window.refreshNow();
}

} // namespace

// The tests share one folder, and most use a file name of their own in it. Each builds its own
// window, so neither filter nor runs carry over from one to the next.
class TestLineWindow : public QObject
{
    Q_OBJECT

private slots:
    // Called by Qt Test once before the other slots, wherever it is defined, so the settings are
    // redirected before a window is made.
    void initTestCase();
    void totalsAndParetoEqualTheGeneratedTruth();
    void aLivePortShowsInItsRow();
    void aBarListsItsFailuresAndAFailureItsRecord();
    void exportsWriteTheirFiles_data();
    void exportsWriteTheirFiles();
    void linesAppendedWhileOpenAreCountedOnce();
    void anHourAloneIsDrawnInsideTheChart();
    void theMinimisedStartIsTheOperatorsChoice();

private:
    // Lives as long as the test object and is removed with it; files written by one test are still
    // there in the next.
    QTemporaryDir m_folder;
};

void TestLineWindow::totalsAndParetoEqualTheGeneratedTruth()
{
    // At ten seconds apart, the last of 5000 runs starts 49,990 seconds after the first, at
    // 19:53:10.
    const GeneratedBenchLog truth = generateBenchLog(5000, 99, morning, 10);
    const QString path = m_folder.filePath(QStringLiteral("generated.csv"));
    QVERIFY(writeFile(path, truth.text));
    LineWindow window(path, thisStation, {});
    // The end of a range does not belong to it, so a second is added to keep the last run in.
    showEverything(window, truth.first, truth.last.addSecs(1));
    QCOMPARE(window.shownCount(), 5000);
    // The numbers are expected as the user's locale writes them, with its group and decimal signs,
    // so the test does not hang on one language's format.
    const QLocale locale;
    QCOMPARE(labelText(window, QStringLiteral("written")), QStringLiteral("Written: %1").arg(locale.toString(truth.written)));
    QCOMPARE(labelText(window, QStringLiteral("failed")), QStringLiteral("Failed: %1").arg(locale.toString(truth.failed)));
    // Boards written out of boards written or failed; runs that removed the read protection have a
    // label of their own and stay out of the division.
    const double yield = 100.0 * truth.written / (truth.written + truth.failed);
    QCOMPARE(labelText(window, QStringLiteral("yield")), QStringLiteral("Yield: %1 %").arg(locale.toString(yield, 'f', 1)));
    QCOMPARE(labelText(window, QStringLiteral("protectionRemoved")),
             QStringLiteral("Read protection removed: %1").arg(locale.toString(truth.protectionRemoved)));

    // The bars drawn: each cause's category and its height.
    const QBarSet *bars = window.paretoChart()->barSet();
    // The names of the causes are on the axis and the heights in the bar set. They belong together
    // by index alone, so both must have the same length and order.
    const auto *causes = qobject_cast<QBarCategoryAxis *>(window.paretoChart()->chart()->axes(Qt::Horizontal).front());
    QVERIFY(causes);
    QCOMPARE(causes->count(), truth.failuresByCause.size());
    QCOMPARE(bars->count(), truth.failuresByCause.size());
    for (int i = 0; i < bars->count(); ++i)
        QCOMPARE(int(bars->at(i)), truth.failuresByCause.value(causes->at(i)));

    // Half the period: the counts follow the filter.
    showEverything(window, truth.first, truth.first.addSecs(2500 * 10));
    // Run 2499 starts ten seconds before the end and counts; run 2500 starts exactly at the end
    // and does not.
    QCOMPARE(window.shownCount(), 2500);
}

void TestLineWindow::aLivePortShowsInItsRow()
{
    // Declared before the window that is given its address, so it is destroyed after it.
    FakeLiveSource live;
    // This bench log does not exist, so what the tables and labels show comes from the live source
    // alone.
    LineWindow window(m_folder.filePath(QStringLiteral("none.csv")), thisStation, {&live});
    QSignalSpy consoleWanted(&window, &LineWindow::consoleWanted);
    PortsTable *ports = window.portsTable();
    // The first message about a port makes its row; the messages that follow for the same station
    // and port must change that row and add none.
    for (int i = 0; i < 24; ++i)
        emit live.portChanged({QStringLiteral("bench-4"), QStringLiteral("/dev/ttyUSB%1").arg(i), PortLive::Phase::Idle, 0, {}, {}, {}});
    QCOMPARE(ports->rowCount(), 24);
    emit live.portChanged({QStringLiteral("bench-4"), QStringLiteral("/dev/ttyUSB7"), PortLive::Phase::Writing, 42, {}, {}, {}});
    // Asked for by station and port, since the table decides for itself where a row stands.
    const int row = ports->rowOf(QStringLiteral("bench-4"), QStringLiteral("/dev/ttyUSB7"));
    QCOMPARE(ports->item(row, 2)->text(), QStringLiteral("writing 42 %"));
    // The neighbour is still idle: the message reached one row and not those around it.
    QCOMPARE(ports->item(row + 1, 2)->text(), QStringLiteral("idle"));
    emit live.portChanged({QStringLiteral("bench-4"), QStringLiteral("/dev/ttyUSB7"), PortLive::Phase::Done, 100,
                           QStringLiteral("written, not verified"), QStringLiteral("r1"), {}});
    // Once the port is done, the result takes the place of the percentage.
    QCOMPARE(ports->item(row, 2)->text(), QStringLiteral("written, not verified"));
    QCOMPARE(ports->rowCount(), 24);
    // The whole station goes offline, which covers the port's own state without forgetting it: the
    // result is back when the station is.
    emit live.stationChanged(QStringLiteral("bench-4"), false);
    QCOMPARE(ports->item(row, 2)->text(), QStringLiteral("station offline"));
    emit live.stationChanged(QStringLiteral("bench-4"), true);
    QCOMPARE(ports->item(row, 2)->text(), QStringLiteral("written, not verified"));

    // Another station's consoles are on another PC: only this station's rows offer theirs.
    QVERIFY(!ports->cellWidget(row, 3));
    // The same message from this window's own station; its row gets the button that bench-4's row
    // lacks.
    emit live.portChanged({thisStation, QStringLiteral("/dev/ttyACM0"), PortLive::Phase::Writing, 3, {}, {}, {}});
    auto *show = qobject_cast<QPushButton *>(ports->cellWidget(ports->rowOf(thisStation, QStringLiteral("/dev/ttyACM0")), 3));
    QVERIFY(show);
    // A screen reader needs a name that says which console the button means.
    QVERIFY(!show->accessibleName().isEmpty());
    show->click();
    QCOMPARE(consoleWanted.count(), 1);
    // The signal carries both station and port, enough for whoever opens the console to find it.
    QCOMPARE(consoleWanted.front(), (QVariantList{thisStation, QStringLiteral("/dev/ttyACM0")}));
    // From the keyboard, Enter on the row does the same; on another station's row, nothing.
    ports->setFocus();
    // Enter acts on the current cell, so the row has to be chosen first.
    ports->setCurrentCell(ports->rowOf(thisStation, QStringLiteral("/dev/ttyACM0")), 1);
    QTest::keyClick(ports, Qt::Key_Return);
    QCOMPARE(consoleWanted.count(), 2);
    QCOMPARE(consoleWanted.last(), (QVariantList{thisStation, QStringLiteral("/dev/ttyACM0")}));
    ports->setCurrentCell(row, 1);
    QTest::keyClick(ports, Qt::Key_Return);
    // Still two: Enter on a row of bench-4 asked for nothing.
    QCOMPARE(consoleWanted.count(), 2);

    // On a 1920x1080 screen all 24 rows show without scrolling.
    window.resize(1920, 1080 - 40);
    window.show();
    // Sizes are settled once the window is really shown; measured earlier, the height of the
    // viewport would mean nothing.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The viewport is the area left for rows, without the header. On failure both numbers are
    // printed.
    QVERIFY2(ports->viewport()->height() >= 24 * ports->rowHeight(0),
             qPrintable(QStringLiteral("%1 px for 24 rows of %2").arg(ports->viewport()->height()).arg(ports->rowHeight(0))));
    // And the states whole, the buttons beside them, without scrolling sideways.
    const int longestState = ports->fontMetrics().horizontalAdvance(QStringLiteral("written, not verified"));
    // Strictly wider than the longest state in the table's own font, so that the text is not cut
    // to an ellipsis.
    QVERIFY2(ports->columnWidth(2) > longestState,
             qPrintable(QStringLiteral("%1 px for a state of %2").arg(ports->columnWidth(2)).arg(longestState)));
    QVERIFY(!ports->horizontalScrollBar()->isVisible());

    // A result the broker delivers twice counts once.
    LineRun run;
    run.station = QStringLiteral("bench-4");
    run.runId = QStringLiteral("bench-4/r1");
    // The present time, because the period chosen below is today.
    run.started = QDateTime::currentDateTime();
    run.result = QStringLiteral("written");
    // Sent twice with the same runId, as a broker may do; the label below must say 1 and not 2.
    emit live.runArrived(run);
    emit live.runArrived(run);
    window.filterBar()->choosePeriod(FilterBar::Period::Today);
    window.refreshNow();
    QCOMPARE(labelText(window, QStringLiteral("written")), QStringLiteral("Written: 1"));
    emit live.problemChanged(QStringLiteral("The line's broker cannot be reached"));
    // With one problem the label holds that text and nothing more.
    QCOMPARE(labelText(window, QStringLiteral("problems")), QStringLiteral("The line's broker cannot be reached"));
}

// Follows the way from a bar to its failures and on to one failure's record, first by mouse and
// then by keyboard, with runs from this station's log and one from another station.
void TestLineWindow::aBarListsItsFailuresAndAFailureItsRecord()
{
    const QString record = m_folder.filePath(QStringLiteral("latest-nack.log"));
    QVERIFY(writeFile(record, "stm32flash 0.7\nGot NACK from device on command 0x43\n"));
    // The log holds three failures with nack, one with permission and one without a cause, besides
    // two written runs. The run sent live adds a second permission, so the bars stand at 3, 2 and
    // 1.
    QByteArray text = QByteArray::fromStdString(runlog::benchLogHeader());
    text += benchLine(morning, "written");
    text += benchLine(morning.addSecs(60), "failed", "nack");
    text += benchLine(morning.addSecs(120), "failed", "permission");
    text += benchLine(morning.addSecs(180), "failed", "nack");
    text += benchLine(morning.addSecs(240), "written");
    text += benchLine(morning.addSecs(300), "failed", "nack", record);
    text += benchLine(morning.addSecs(360), "failed", "");
    const QString path = m_folder.filePath(QStringLiteral("causes.csv"));
    QVERIFY(writeFile(path, text));
    FakeLiveSource live;
    LineWindow window(path, thisStation, {&live});
    LineRun elsewhere;
    elsewhere.station = QStringLiteral("bench-4");
    elsewhere.runId = QStringLiteral("bench-4/9");
    // Earlier than the log's own permission failure at 120 seconds, so it comes second in a list
    // that begins with the latest.
    elsewhere.started = morning.addSecs(30);
    elsewhere.result = QStringLiteral("failed");
    elsewhere.cause = QStringLiteral("permission");
    // A path on the other station's PC, which this window must not try to open.
    elsewhere.record = QStringLiteral("/home/op/.local/state/quellart/records/9.log");
    emit live.runArrived(elsewhere);
    showEverything(window, morning, morning.addSecs(3600));

    const QList<ParetoBar> &bars = window.paretoChart()->bars();
    QCOMPARE(bars.size(), 3);
    QCOMPARE(bars.at(0).cause, QStringLiteral("nack"));
    QCOMPARE(bars.at(1).cause, QStringLiteral("permission"));
    QCOMPARE(bars.at(2).cause, QStringLiteral("unknown"));
    FailureList *failures = window.failureList();
    // Emits the chart's own click signal, so no pixel position has to be worked out. The bar set
    // is asked for at each click instead of being kept.
    const auto clickBar = [&window](int index) { emit window.paretoChart()->barSet()->clicked(index); };
    clickBar(2);
    QCOMPARE(failures->rowCount(), 1);
    // The failure without a cause can be listed under the unknown bar just like the others.
    QCOMPARE(failures->failures().front().started, morning.addSecs(360));
    clickBar(1);
    QCOMPARE(failures->rowCount(), 2);
    QCOMPARE(failures->item(1, 1)->text(), QStringLiteral("bench-4"));
    clickBar(0);
    QCOMPARE(failures->rowCount(), 3);
    for (const LineRun &failure : failures->failures())
        QCOMPARE(failure.cause, QStringLiteral("nack"));
    // The latest first: the one with a record on this station's PC.
    emit failures->cellActivated(0, 0);
    // Row 0 is the failure at 300 seconds, the one line that was given a record.
    QCOMPARE(window.recordView()->text(), QStringLiteral("stm32flash 0.7\nGot NACK from device on command 0x43\n"));
    QCOMPARE(window.recordView()->note(), record);
    // From the keyboard: Right to the next bar, Enter lists its failures.
    window.paretoChart()->setFocus();
    // The bar clicked last was the first, nack, and Right moves on from there to permission.
    QTest::keyClick(window.paretoChart(), Qt::Key_Right);
    QTest::keyClick(window.paretoChart(), Qt::Key_Return);
    QCOMPARE(failures->rowCount(), 2);
    QCOMPARE(failures->failures().front().cause, QStringLiteral("permission"));
    // Another station's record is on its own PC: named, not opened here.
    clickBar(1);
    emit failures->cellActivated(1, 0);
    // The text shown before has to go, or the nack record would seem to belong to this failure;
    // the note says instead where the record is.
    QCOMPARE(window.recordView()->text(), QString());
    QVERIFY2(window.recordView()->note().contains(QStringLiteral("bench-4")), qPrintable(window.recordView()->note()));
}

void TestLineWindow::exportsWriteTheirFiles_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("pareto");
    QTest::addColumn<QString>("fileName");
    // The button is found by its object name. One button saves both PNGs, so the pareto column
    // decides which chart is in front when it is pressed.
    QTest::newRow("hours as PNG") << QStringLiteral("savePng") << false << QStringLiteral("hours.png");
    QTest::newRow("Pareto as PNG") << QStringLiteral("savePng") << true << QStringLiteral("pareto.png");
    QTest::newRow("Pareto as SVG") << QStringLiteral("saveSvg") << true << QStringLiteral("pareto.svg");
    QTest::newRow("runs as CSV") << QStringLiteral("saveCsv") << false << QStringLiteral("runs.csv");
}

void TestLineWindow::exportsWriteTheirFiles()
{
    QFETCH(QString, button);
    QFETCH(bool, pareto);
    QFETCH(QString, fileName);
    const GeneratedBenchLog truth = generateBenchLog(300, 5, morning, 60);
    const QString path = m_folder.filePath(QStringLiteral("exported.csv"));
    QVERIFY(writeFile(path, truth.text));
    // No live source, so the runs to export come from the log alone.
    LineWindow window(path, thisStation, {});
    // Only the first 200 runs: the export holds what the view counts.
    showEverything(window, truth.first, truth.first.addSecs(200 * 60));
    window.resize(1280, 900);
    window.show();
    // The charts get their final size when the window is shown, and the pictures are made from
    // them.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Chosen before the click, since the export takes the chart that is shown.
    pareto ? window.showParetoChart() : window.showHourChart();
    const QString target = m_folder.filePath(fileName);
    QStringList asked;
    // Stands in for the file dialog, which would wait for a user. The titles are collected to show
    // that the path was asked for exactly once.
    window.setSavePathAsker([&](const QString &title, const QString &, const QString &) {
        asked << title;
        return target;
    });
    auto *save = window.findChild<QPushButton *>(button);
    QVERIFY(save);
    save->click();
    QCOMPARE(asked.size(), 1);
    QVERIFY(QFile::exists(target));
    if (fileName.endsWith(QLatin1String(".png"))) {
        const QImage image(target);
        QVERIFY(!image.isNull());
        // A picture smaller than this would point to a chart that was never laid out.
        QVERIFY(image.width() >= 300 && image.height() >= 200);
        // Not a blank picture: the chart's bars or lines are drawn in it.
        QVERIFY(image.pixelColor(image.width() / 2, image.height() / 2).isValid());
        // Samples every fourth pixel along the middle row. Background and grid alone give few
        // colours, so more than three means that something of the data is there.
        QSet<QRgb> colours;
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, image.height() / 2));
        QVERIFY(colours.size() > 3);
    } else if (fileName.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer svg(target);
        QVERIFY(svg.isValid());
        // The title is found as plain text in the file, so the words stay words in the SVG and are
        // not turned into outlines.
        QVERIFY(readTextFile(target).contains(QStringLiteral("Causes of failure")));
    } else {
        QFile csv(target);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray text = csv.readAll();
        BenchLogParser parser(thisStation);
        QList<LineRun> runs;
        // The parser takes the text to its last byte, so the export ends with a whole line.
        QCOMPARE(parser.parse(text, runs), text.size());
        // The runs counted, the first 200 of the log, whole.
        QCOMPARE(runs.size(), 200);
        QCOMPARE(runs.front().started, truth.first);
        // The 200th run starts 199 minutes after the first; the next one, at 200 minutes, lies on
        // the end of the range and is left out.
        QCOMPARE(runs.last().started, truth.first.addSecs(199 * 60));
        // The log is read by the same parser, and run 150 is compared with its counterpart: an
        // export that kept the times but lost the record or the failure's text would fail here.
        BenchLogParser logParser(thisStation);
        QList<LineRun> logRuns;
        logParser.parse(truth.text, logRuns);
        QCOMPARE(runs.at(150).record, logRuns.at(150).record);
        QCOMPARE(runs.at(150).failure, logRuns.at(150).failure);
        QVERIFY(text.startsWith(QByteArray::fromStdString(runlog::benchLogHeader())));
    }
    // Cancelled: nothing asked of the file system.
    QVERIFY(QFile::remove(target));
    // An empty path is how the asker says that the user cancelled.
    window.setSavePathAsker([](const QString &, const QString &, const QString &) { return QString(); });
    save->click();
    QVERIFY(!QFile::exists(target));
}

void TestLineWindow::anHourAloneIsDrawnInsideTheChart()
{
    const QString path = m_folder.filePath(QStringLiteral("one-hour.csv"));
    // Local time, as the chart counts by local hours: the three runs at 12:10, 12:11 and 12:12 all
    // belong to the hour from 12.
    const QDateTime start(QDate(2026, 12, 16), QTime(12, 10));
    QVERIFY(writeFile(path, QByteArray::fromStdString(runlog::benchLogHeader()) + benchLine(start, "written")
                                + benchLine(start.addSecs(60), "written") + benchLine(start.addSecs(120), "failed", "nack")));
    LineWindow window(path, thisStation, {});
    showEverything(window, start.addSecs(-3600), start.addSecs(3600));
    const auto *chart = window.findChild<HourChart *>();
    QVERIFY(chart);
    const auto *time = qobject_cast<QDateTimeAxis *>(chart->chart()->axes(Qt::Horizontal).front());
    QVERIFY(time);
    // The axis and the points are compared in milliseconds since the epoch, the unit of the
    // series' x values.
    const double from = double(time->min().toMSecsSinceEpoch());
    const double to = double(time->max().toMSecsSinceEpoch());
    QList<int> counts;
    for (QAbstractSeries *series : chart->chart()->series()) {
        auto *line = qobject_cast<QLineSeries *>(series);
        // With a single point there is no line to draw, so the hour would be invisible if the
        // points were not shown themselves.
        QVERIFY(line && line->pointsVisible());
        QCOMPARE(line->count(), 1);
        // Within the hour it counts, and off the axes' edges, where a point cannot be seen.
        const double x = line->at(0).x();
        // Strictly between 12:00 and 13:00 and strictly inside the axis: a point exactly on the
        // hour or on the edge fails.
        QVERIFY2(x > from && x < to && x > double(QDateTime(start.date(), QTime(12, 0)).toMSecsSinceEpoch())
                     && x < double(QDateTime(start.date(), QTime(13, 0)).toMSecsSinceEpoch()),
                 qPrintable(QStringLiteral("%1 on an axis from %2 to %3").arg(x).arg(from).arg(to)));
        counts.append(int(line->at(0).y()));
    }
    // The first series counts the written boards and the second the failed ones.
    QCOMPARE(counts, (QList<int>{2, 1}));
}

// After the first refresh the test no longer calls refreshNow(); the window has to notice by
// itself that the file has grown.
void TestLineWindow::linesAppendedWhileOpenAreCountedOnce()
{
    const QString path = m_folder.filePath(QStringLiteral("growing.csv"));
    const QDateTime now = QDateTime::currentDateTime();
    QVERIFY(writeFile(path, QByteArray::fromStdString(runlog::benchLogHeader()) + benchLine(now, "written")));
    LineWindow window(path, thisStation, {});
    // Open for an hour ahead, so the lines added with later times fall within it. The minute
    // before covers the fraction of a second that the written time loses.
    window.filterBar()->chooseRange(now.addSecs(-60), now.addSecs(3600));
    window.refreshNow();
    QCOMPARE(labelText(window, QStringLiteral("written")), QStringLiteral("Written: 1"));
    QFile log(path);
    QVERIFY(log.open(QIODevice::Append));
    // A line and the beginning of the next, as a console's append caught halfway.
    const QByteArray next = benchLine(now.addSecs(2), "failed", "unplugged");
    // The first 20 bytes of the next line go along with a whole one. The flush after it brings
    // them to the file while it stays open.
    log.write(benchLine(now.addSecs(1), "written") + next.left(20));
    log.flush();
    // Waits up to three seconds and goes on as soon as the label is right.
    QTRY_COMPARE_WITH_TIMEOUT(labelText(window, QStringLiteral("written")), QStringLiteral("Written: 2"), 3000);
    // The half line counts nowhere yet, neither as a failure nor as anything else.
    QCOMPARE(labelText(window, QStringLiteral("failed")), QStringLiteral("Failed: 0"));
    log.write(next.mid(20));
    log.flush();
    QTRY_COMPARE_WITH_TIMEOUT(labelText(window, QStringLiteral("failed")), QStringLiteral("Failed: 1"), 3000);
    // Unchanged: the lines before were not read a second time when the rest of the last one
    // arrived.
    QCOMPARE(labelText(window, QStringLiteral("written")), QStringLiteral("Written: 2"));
    QCOMPARE(window.paretoChart()->bars().front().cause, QStringLiteral("unplugged"));
}

// The consoles' settings are read and written in the test's own place, not the user's.
void TestLineWindow::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // Test mode keeps its settings from one run of the test to the next, so the starting value is
    // set here.
    consolereach::setStartConsolesMinimised(false);
}

// The box shows the choice the consoles will read, and changes it.
void TestLineWindow::theMinimisedStartIsTheOperatorsChoice()
{
    // Both values, so that a box which always starts in the same state fails in one of the two
    // rounds.
    for (const bool minimised : {true, false}) {
        // Stored before the window is built, which is when the box is expected to show it.
        consolereach::setStartConsolesMinimised(minimised);
        LineWindow window(m_folder.filePath(QStringLiteral("none.csv")), thisStation, {});
        auto *box = window.findChild<QCheckBox *>(QStringLiteral("startConsolesMinimised"));
        QVERIFY(box);
        QVERIFY(!box->accessibleName().isEmpty());
        QCOMPARE(box->isChecked(), minimised);
        box->click();
        // Read back from the settings and not from the box, since that is where the consoles look.
        QCOMPARE(consolereach::startConsolesMinimised(), !minimised);
    }
    // Puts back the value that initTestCase() had set.
    consolereach::setStartConsolesMinimised(false);
}

// Makes a full application with widgets, which the windows and charts here need, unlike the tests
// of the core.
QTEST_MAIN(TestLineWindow)
#include "test_linewindow.moc"
