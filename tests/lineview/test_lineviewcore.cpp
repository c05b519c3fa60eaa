// The line view's facts without a window: the bench log read by its header, as it grows and however
// its fields are quoted; the runs filtered, counted and exported again; the broker's repeats dropped.

#include "benchlog.h"
#include "benchlogfile.h"
#include "benchlogparser.h"
#include "environmentguard.h"
#include "generatedbenchlog.h"
#include "linecounts.h"
#include "recordfile.h"
#include "runexport.h"
#include "runfilter.h"
#include "runset.h"
#include "textfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <ctime>
#include <optional>

namespace {

// The header that the consoles' own code writes, with its line end, so that lines made by
// benchLogLine can follow it directly. The parser finds its columns by this line: text without it
// has nothing to read the fields by.
const QByteArray header = QByteArray::fromStdString(runlog::benchLogHeader());

// Reads a whole log in one call. If the parser leaves a tail unread, the result is an empty list,
// so a caller's check of the number of runs fails instead of passing on part of the text.
QList<LineRun> parsed(const QByteArray &text)
{
    BenchLogParser parser(QStringLiteral("bench-3"));
    QList<LineRun> runs;
    // Whole lines: all of the text is taken.
    return parser.parse(text, runs) == text.size() ? runs : QList<LineRun>();
}

// A run of bench-3 at 10:00 UTC on 16 December 2026. Without a runId it stands for a line of the
// bench log; with one, for a result from the broker. Tests that need another time or firmware set
// it afterwards.
LineRun runOf(const QString &result, const QString &cause = {}, const QString &runId = {})
{
    LineRun run;
    run.station = QStringLiteral("bench-3");
    run.started = QDateTime(QDate(2026, 12, 16), QTime(10, 0), QTimeZone::utc());
    run.result = result;
    run.cause = cause;
    run.runId = runId;
    return run;
}

// Goes through add() run by run, as the tests of totals, Pareto and hours need a tally filled in
// the ordinary way.
LineTally tallyOf(const QList<LineRun> &runs)
{
    LineTally tally;
    for (const LineRun &run : runs)
        tally.add(run);
    return tally;
}

// The way back from parsed(): the text made here, header included, is compared byte for byte with
// the log that the runs came from.
QByteArray benchLogOf(const QList<LineRun> &runs)
{
    BenchLogText text;
    for (const LineRun &run : runs)
        text.add(run);
    return text.text();
}

// The local time zone, for as long as it lives; the C library reads TZ anew on each change.
class LocalZone
{
public:
    // The guard is built in place within the optional, so TZ is already changed when tzset() runs
    // in the body.
    explicit LocalZone(const QByteArray &zone) : m_zone(std::in_place, "TZ", zone) { tzset(); }
    ~LocalZone()
    {
        // The guard has to go before tzset(): members are destroyed only after the destructor's
        // body, so without the reset tzset() would read the test's zone once more and leave it in
        // force for the tests that follow.
        m_zone.reset();
        tzset();
    }

private:
    // Optional so that the destructor can end the guard at a moment of its own choosing, before
    // the C library reads TZ again.
    std::optional<EnvironmentGuard> m_zone;
};

// False if the file cannot be opened or takes fewer bytes than given. The file closes as the
// function returns, which flushes it, so a reader called next finds the bytes there.
bool appendTo(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(bytes) == bytes.size();
}

} // namespace

// Qt Test calls the private slots one after another; a slot ending in _data fills the rows with
// which the slot of the same name then runs. The class has no fields, so no test depends on what
// another one left behind.
class TestLineViewCore : public QObject
{
    Q_OBJECT

private slots:
    void countsOfAGeneratedLogEqualTheTruth();
    void columnsFollowTheHeader_data();
    void columnsFollowTheHeader();
    void quotedFieldsReadBack_data();
    void quotedFieldsReadBack();
    void aLineIsTakenOnlyOnceItEnds();
    void aReplacedLogIsReadFromItsStart();
    void aLinkInTheLogsPlaceIsNotFollowed();
    void anEndlessLineIsPassedOver_data();
    void anEndlessLineIsPassedOver();
    void shiftsRunFromSixFourteenAndTwentyTwo_data();
    void shiftsRunFromSixFourteenAndTwentyTwo();
    void aRangeHoldsItsStartButNotItsEnd();
    void firmwareIsChosenByNameAndSha256();
    void protectionRemovedIsNoBoard();
    void paretoCountsAFailureWithoutCauseAsUnknown();
    void boardsAreCountedByLocalHour_data();
    void boardsAreCountedByLocalHour();
    void aRunTheBrokerRepeatsCountsOnce();
    void exportedRunsAreTheBenchLogsOwnBytes();
    void aRecordIsReadBoundedAndWithoutLinks();
};

// Writes a large log, reads it through BenchLogFile piece by piece, and compares the tally with
// the numbers the generator kept while it made the text. A line lost, doubled or split where two
// pieces meet would show in the counts.
void TestLineViewCore::countsOfAGeneratedLogEqualTheTruth()
{
    // The seed is fixed, so a failure can be repeated. At one run a second the log reaches over
    // midnight: the last run starts 99,999 seconds after the first, at 09:46:39 on 2 December.
    const GeneratedBenchLog truth = generateBenchLog(100000, 20261218, QDateTime(QDate(2026, 12, 1), QTime(6, 0), QTimeZone::utc()));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.csv"));
    QVERIFY(writeFile(path, truth.text));
    BenchLogFile log(path, QStringLiteral("bench-3"));
    QList<LineRun> runs;
    int reads = 0;
    // The counter goes up after the body, so it is 0 during the first read and holds the number of
    // reads once the loop ends.
    for (bool more = true; more; ++reads) {
        const BenchLogFile::Read read = log.readNew();
        QCOMPARE(read.problem, QString());
        // Just the first piece counts as read from the start; a later one that said so would mean
        // that the file was taken for a new one and the earlier runs were out of date.
        QCOMPARE(read.fromStart, reads == 0);
        runs += read.runs;
        more = read.more;
    }
    // In pieces of a bounded size, none lost between them.
    QCOMPARE(reads, int((truth.text.size() + BenchLogFile::pieceSize - 1) / BenchLogFile::pieceSize));
    QCOMPARE(runs.size(), 100000);
    // The count alone would not notice a wrong order; the time of the last run shows that the end
    // of the file came last.
    QCOMPARE(runs.last().started, truth.last);
    const LineTally tally = tallyOf(runs);
    const LineTotals totals = tally.totals();
    QCOMPARE(totals.written, truth.written);
    QCOMPARE(totals.failed, truth.failed);
    QCOMPARE(totals.protectionRemoved, truth.protectionRemoved);
    // The yield is an optional value and has to be tested before the next line dereferences it.
    QVERIFY(totals.yield());
    QCOMPARE(*totals.yield(), double(truth.written) / (truth.written + truth.failed));

    const QList<ParetoBar> bars = tally.pareto();
    // Equal sizes here and equal counts below prove the two sets of causes the same: a cause the
    // generator does not know would be looked up as 0.
    QCOMPARE(bars.size(), truth.failuresByCause.size());
    int cumulative = 0;
    for (qsizetype i = 0; i < bars.size(); ++i) {
        QCOMPARE(bars.at(i).count, truth.failuresByCause.value(bars.at(i).cause));
        if (i > 0)
            QVERIFY(bars.at(i - 1).count >= bars.at(i).count);
        cumulative += bars.at(i).count;
        // The share of all failures up to and including this bar, so the last bar reaches 100.
        // With counts of 5, 3 and 2 the values would be 50, 80 and 100.
        QCOMPARE(bars.at(i).cumulativePercent, 100.0 * cumulative / truth.failed);
    }
    // Nothing read again: a second read finds no new run.
    QCOMPARE(log.readNew().runs.size(), 0);
}

void TestLineViewCore::columnsFollowTheHeader_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("record");
    // A log whose header has no cause column must still be read: the cause is then empty, and the
    // record is found in the last column.
    QTest::newRow("before the cause column")
        << QByteArray("started,seconds,result,port,adapter location,adapter serial number,device ID,device,firmware,"
                      "firmware bytes,firmware SHA-256,bytes written,bytes verified,failure,record\r\n"
                      "2026-12-16T10:00:00+01:00,3.10,failed,/dev/ttyUSB0,,,,,app.bin,,,,,Failed to init device.,/r/1.log\r\n")
        << QStringLiteral("/dev/ttyUSB0") << QString() << QStringLiteral("/r/1.log");
    // The unfamiliar serial column stands before result and port, so a reader that counted
    // positions instead of following the names would take SN-77 for something else.
    QTest::newRow("a column added later")
        << QByteArray("started,serial,result,port,cause,record\r\n"
                      "2026-12-16T10:00:00+01:00,SN-77,failed,/dev/ttyUSB1,nack,/r/2.log\r\n")
        << QStringLiteral("/dev/ttyUSB1") << QStringLiteral("nack") << QStringLiteral("/r/2.log");
    // Here the record comes first and the start time last, which leaves no column where the
    // consoles' present order has it.
    QTest::newRow("columns in another order")
        << QByteArray("record,cause,port,result,started\r\n/r/3.log,permission,/dev/ttyACM0,failed,2026-12-16T10:00:00+01:00\r\n")
        << QStringLiteral("/dev/ttyACM0") << QStringLiteral("permission") << QStringLiteral("/r/3.log");
    // Three fields under five names: the run is still taken, and the cause and the record that are
    // missing at its end read as empty.
    QTest::newRow("a line shorter than the header")
        << QByteArray("started,result,port,cause,record\r\n2026-12-16T10:00:00+01:00,failed,/dev/ttyUSB2\r\n")
        << QStringLiteral("/dev/ttyUSB2") << QString() << QString();
}

void TestLineViewCore::columnsFollowTheHeader()
{
    QFETCH(QByteArray, text);
    const QList<LineRun> runs = parsed(text);
    QCOMPARE(runs.size(), 1);
    const LineRun &run = runs.front();
    // Compared as a moment, not as text: 10:00 at an offset of one hour is 09:00 UTC.
    QCOMPARE(run.started, QDateTime(QDate(2026, 12, 16), QTime(9, 0), QTimeZone::utc()));
    QCOMPARE(run.result, QStringLiteral("failed"));
    QTEST(run.port, "port");
    QTEST(run.cause, "cause");
    QTEST(run.record, "record");
    // No column holds the station; it comes from the name given to the parser.
    QCOMPARE(run.station, QStringLiteral("bench-3"));
}

void TestLineViewCore::quotedFieldsReadBack_data()
{
    // Texts that a spreadsheet would take for a formula, that hold the separators of the format
    // itself, or that go beyond ASCII. What the consoles' code does to write them has to be undone
    // exactly on reading.
    QTest::addColumn<QString>("failure");
    QTest::newRow("formula") << QStringLiteral("=SUM(A1:A9)");
    QTest::newRow("minus") << QStringLiteral("-5 V on the board");
    QTest::newRow("at") << QStringLiteral("@user");
    // The apostrophe belongs to the text. A reader that simply dropped an apostrophe before a
    // formula sign would lose it.
    QTest::newRow("a quote of its own before a formula sign") << QStringLiteral("'=kept as it is");
    QTest::newRow("comma and quotes") << QStringLiteral("a, \"b\", c");
    QTest::newRow("CRLF inside") << QStringLiteral("first\r\nsecond,\r\n\"third\"");
    QTest::newRow("bare LF inside") << QStringLiteral("first\nsecond");
    QTest::newRow("UTF-8") << QStringLiteral("Prüfstand ä ✓");
}

void TestLineViewCore::quotedFieldsReadBack()
{
    QFETCH(QString, failure);
    runlog::BenchLine line;
    line.started = "2026-12-16T10:00:00+01:00";
    line.result = "failed";
    line.failure = failure.toStdString();
    line.port = "/dev/ttyUSB0";
    // The same line twice: the second can only be read properly if the first ended at its true end
    // and not at a line end inside its quoted field.
    const QByteArray text = header + QByteArray::fromStdString(runlog::benchLogLine(line) + runlog::benchLogLine(line));
    const QList<LineRun> runs = parsed(text);
    QCOMPARE(runs.size(), 2);
    QCOMPARE(runs.at(1).failure, failure);
    // A comma or quote misread in the failure would shift the fields, so the port is checked as
    // well.
    QCOMPARE(runs.at(1).port, QStringLiteral("/dev/ttyUSB0"));
}

// The file grows in two steps, as when a console is caught in the middle of its write. The first
// step must yield no run and no problem, the second exactly the one run.
void TestLineViewCore::aLineIsTakenOnlyOnceItEnds()
{
    runlog::BenchLine line;
    line.started = "2026-12-16T10:00:00+01:00";
    line.result = "failed";
    line.failure = "cut in the middle\r\nof a quoted field";
    // The first CR and the first LF of this line are those inside the failure's text, which is
    // what the search for the cuts below relies on.
    const QByteArray whole = QByteArray::fromStdString(runlog::benchLogLine(line));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.csv"));
    QVERIFY(writeFile(path, header + whole));
    BenchLogFile log(path, QStringLiteral("bench-3"));
    QCOMPARE(log.readNew().runs.size(), 1);
    // Every cut through a line: inside the quoted field, after its CR, before the line's last LF.
    for (const qsizetype cut : {qsizetype(10), whole.indexOf('\r'), whole.indexOf('\n'), whole.size() - 1}) {
        // left() leaves out the byte at the cut: cutting at the LF keeps the CR before it, and
        // cutting at size() - 1 leaves off nothing but the final LF.
        QVERIFY(appendTo(path, whole.left(cut)));
        const BenchLogFile::Read partial = log.readNew();
        QCOMPARE(partial.runs.size(), 0);
        QCOMPARE(partial.problem, QString());
        // After this the file again ends with a whole line, so the next cut starts from a clean
        // end.
        QVERIFY(appendTo(path, whole.mid(cut)));
        const BenchLogFile::Read completed = log.readNew();
        QCOMPARE(completed.runs.size(), 1);
        // Reading went on from where it stood. Had it begun again, the runs already delivered
        // would come a second time.
        QVERIFY(!completed.fromStart);
        QCOMPARE(completed.runs.front().failure, QString::fromStdString(line.failure));
    }
}

void TestLineViewCore::aReplacedLogIsReadFromItsStart()
{
    // The first log has more runs than the second, so after the rewrite the reader's old position
    // lies beyond the end of the file.
    const GeneratedBenchLog first = generateBenchLog(30, 1, QDateTime(QDate(2026, 12, 1), QTime(6, 0), QTimeZone::utc()));
    const GeneratedBenchLog second = generateBenchLog(20, 2, QDateTime(QDate(2026, 12, 2), QTime(6, 0), QTimeZone::utc()));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.csv"));
    QVERIFY(writeFile(path, first.text));
    BenchLogFile log(path, QStringLiteral("bench-3"));
    QVERIFY(log.readNew().fromStart);
    // Cut shorter in place, as a user who empties it in an editor does.
    QVERIFY(writeFile(path, second.text));
    const BenchLogFile::Read read = log.readNew();
    // This flag tells the caller that the runs it was given before no longer match the file.
    QVERIFY(read.fromStart);
    // Twenty, neither fewer nor a mixture with the thirty from before; the first run's time below
    // shows that reading began at the top.
    QCOMPARE(read.runs.size(), 20);
    QCOMPARE(read.runs.front().started, second.first);
}

void TestLineViewCore::aLinkInTheLogsPlaceIsNotFollowed()
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("elsewhere.csv"));
    // The target is a proper log with five runs, so finding none below can only mean that the link
    // was not followed.
    QVERIFY(writeFile(target, generateBenchLog(5, 3, QDateTime::currentDateTimeUtc()).text));
    const QString path = folder.filePath(QStringLiteral("bench.csv"));
    QVERIFY(QFile::link(target, path));
    const BenchLogFile::Read read = BenchLogFile(path, QStringLiteral("bench-3")).readNew();
    QCOMPARE(read.runs.size(), 0);
    // The message has to name the path, so that the user knows which file is meant.
    QVERIFY2(read.problem.contains(path), qPrintable(read.problem));
    // A log that is not there yet is no problem.
    QCOMPARE(BenchLogFile(folder.filePath(QStringLiteral("none.csv")), QStringLiteral("bench-3")).readNew().problem, QString());
}

void TestLineViewCore::anEndlessLineIsPassedOver_data()
{
    // Each row is one broken stretch that the test puts between ten good runs and three thousand
    // more.
    QTest::addColumn<QByteArray>("endless");
    // Zeros, as a sparse file has, and a field opened with a quote that no quote closes.
    QTest::newRow("zeros without a line end") << QByteArray(3 * BenchLogFile::pieceSize, '\0');
    // The quote takes in the line end after it and the lines that follow, so to the parser this is
    // one field that goes on and on.
    QTest::newRow("a stray quote") << QByteArray("2026-12-16T10:00:00+01:00,\"never closed,failed\n");
}

// A line that never ends in reach neither holds back the runs after it nor stays in memory: it is
// passed over, and the user is told.
void TestLineViewCore::anEndlessLineIsPassedOver()
{
    QFETCH(QByteArray, endless);
    const GeneratedBenchLog before = generateBenchLog(10, 4, QDateTime(QDate(2026, 12, 1), QTime(6, 0), QTimeZone::utc()));
    // Lines without a quote, that no stray quote closes, enough to reach past the limit.
    runlog::BenchLine line;
    line.started = "2026-12-16T10:00:00+01:00";
    line.result = "written";
    line.port = "/dev/ttyUSB0";
    line.firmware = "/home/bench/firmware/app-with-a-long-name.bin";
    QByteArray after;
    for (int i = 0; i < 3000; ++i)
        after += QByteArray::fromStdString(runlog::benchLogLine(line));
    // Were there less than the limit behind the stray quote, the reader could still be waiting for
    // the field to close when the file ends.
    QVERIFY(after.size() > BenchLogFile::lineLimit);
    // A quote anywhere in these lines would close the stray one and make the row test something
    // else.
    QVERIFY(!after.contains('"'));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.csv"));
    // The added line end finishes the stretch of zeros; after the stray quote's own line end it
    // makes an empty line, which must not count as a run.
    QVERIFY(writeFile(path, before.text + endless + "\n" + after));
    BenchLogFile log(path, QStringLiteral("bench-3"));
    QList<LineRun> runs;
    // Declared outside the loop because the condition, and the checks after it, look at the last
    // read.
    BenchLogFile::Read read;
    do {
        read = log.readNew();
        runs += read.runs;
    } while (read.more);
    // It is the last read that is asked, although the stretch may have been passed over in an
    // earlier one: the notice has to last until the reader has caught up.
    QVERIFY2(read.problem.contains(QStringLiteral("passed over")), qPrintable(read.problem));
    QVERIFY(read.problem.contains(path));
    // The lines first swallowed by the open quote are counted too: passing over costs the broken
    // line alone, not the good ones behind it.
    QCOMPARE(runs.size(), 10 + 3000);
    QCOMPARE(runs.constLast().result, QStringLiteral("written"));
}

void TestLineViewCore::shiftsRunFromSixFourteenAndTwentyTwo_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    const QTimeZone berlin("Europe/Berlin");
    // The year is fixed at 2026, which is why the row for new year's night has to build its start
    // in 2025 by hand.
    const auto at = [&berlin](int month, int day, int hour, int minute) {
        return QDateTime(QDate(2026, month, day), QTime(hour, minute), berlin);
    };
    QTest::newRow("06:00 begins the early shift") << at(12, 16, 6, 0) << at(12, 16, 6, 0) << at(12, 16, 14, 0);
    QTest::newRow("13:59 is still early") << at(12, 16, 13, 59) << at(12, 16, 6, 0) << at(12, 16, 14, 0);
    QTest::newRow("14:00 begins the late shift") << at(12, 16, 14, 0) << at(12, 16, 14, 0) << at(12, 16, 22, 0);
    QTest::newRow("22:00 begins the night") << at(12, 16, 22, 0) << at(12, 16, 22, 0) << at(12, 17, 6, 0);
    QTest::newRow("23:59 before midnight") << at(12, 16, 23, 59) << at(12, 16, 22, 0) << at(12, 17, 6, 0);
    // After midnight the shift began on the day before, so its start must not be worked out from
    // the date of now.
    QTest::newRow("00:00 after midnight") << at(12, 17, 0, 0) << at(12, 16, 22, 0) << at(12, 17, 6, 0);
    QTest::newRow("05:59 ends the night") << at(12, 17, 5, 59) << at(12, 16, 22, 0) << at(12, 17, 6, 0);
    QTest::newRow("new year's night") << at(1, 1, 3, 0) << QDateTime(QDate(2025, 12, 31), QTime(22, 0), berlin) << at(1, 1, 6, 0);
    // This night has seven hours, since 02:00 becomes 03:00. Eight hours added to 22:00 would end
    // at 07:00; the shift's end has to be set by the clock on the wall.
    QTest::newRow("the night the clocks go forward") << at(3, 29, 4, 0) << at(3, 28, 22, 0) << at(3, 29, 6, 0);
}

void TestLineViewCore::shiftsRunFromSixFourteenAndTwentyTwo()
{
    QFETCH(QDateTime, now);
    // The time is passed in, so the result does not depend on when the test runs.
    const TimeRange shift = thisShift(now);
    QTEST(shift.from, "from");
    QTEST(shift.to, "to");
}

void TestLineViewCore::aRangeHoldsItsStartButNotItsEnd()
{
    const QTimeZone berlin("Europe/Berlin");
    RunFilter filter;
    const TimeRange day = today(QDateTime(QDate(2026, 12, 16), QTime(15, 30), berlin));
    QCOMPARE(day.from, QDateTime(QDate(2026, 12, 16), QTime(0, 0), berlin));
    filter.from = day.from;
    filter.to = day.to;
    LineRun run = runOf(QStringLiteral("written"));
    run.started = day.from;
    QVERIFY(RunSelector(filter).keeps(run));
    // One second before the end is still inside, while the end itself, tested next, is not. Two
    // periods that touch therefore never both count a run that starts where they meet.
    run.started = day.to.addMSecs(-1000);
    QVERIFY(RunSelector(filter).keeps(run));
    run.started = day.to;
    QVERIFY(!RunSelector(filter).keeps(run));
    run.started = day.from.addSecs(-1);
    QVERIFY(!RunSelector(filter).keeps(run));
    // A line whose time could not be read is in no period.
    run.started = QDateTime();
    QVERIFY(!RunSelector(filter).keeps(run));
}

void TestLineViewCore::firmwareIsChosenByNameAndSha256()
{
    RunFilter filter;
    // A full day around the 10:00 of runOf, so that the time never decides and the firmware and
    // the station are tested alone.
    filter.from = QDateTime(QDate(2026, 12, 16), QTime(0, 0), QTimeZone::utc());
    filter.to = filter.from.addDays(1);
    LineRun run = runOf(QStringLiteral("written"));
    run.firmware = QStringLiteral("app.bin");
    run.firmwareSha256 = QStringLiteral("aa");
    // A firmware or station left empty in the filter excludes nothing.
    QVERIFY(RunSelector(filter).keeps(run));
    filter.firmware = QStringLiteral("app.bin");
    filter.firmwareSha256 = QStringLiteral("bb");
    // The name matches but the checksum does not: two builds can share a file name and must not be
    // counted together. The selector is made anew after each change, so it sees the filter as it
    // is now.
    QVERIFY(!RunSelector(filter).keeps(run));
    filter.firmwareSha256 = QStringLiteral("aa");
    QVERIFY(RunSelector(filter).keeps(run));
    filter.station = QStringLiteral("bench-4");
    QVERIFY(!RunSelector(filter).keeps(run));
    filter.station = QStringLiteral("bench-3");
    QVERIFY(RunSelector(filter).keeps(run));
}

void TestLineViewCore::protectionRemovedIsNoBoard()
{
    // Without any board there is no yield at all, rather than one of 0, and nothing is divided by
    // zero.
    QVERIFY(!LineTotals().yield());
    // Six runs: the first two count as written, the last three as failed, and the removal of the
    // protection counts for itself.
    const LineTotals totals = tallyOf({runOf(QStringLiteral("written")), runOf(QStringLiteral("written, not verified")),
                                        runOf(QStringLiteral("read protection removed")), runOf(QStringLiteral("failed")),
                                        runOf(QStringLiteral("stopped")), runOf(QStringLiteral("cut"))}).totals();
    QCOMPARE(totals.written, 2);
    QCOMPARE(totals.failed, 3);
    QCOMPARE(totals.protectionRemoved, 1);
    // Two of five boards. With the removed protection counted as a board it would be two of six,
    // about 0.33.
    QCOMPARE(*totals.yield(), 0.4);
}

// Four of the five runs failed: two without a cause, one nack and one cut. The first bar thus
// holds 50 percent, the second brings 75 and the third 100; the written run appears in none.
void TestLineViewCore::paretoCountsAFailureWithoutCauseAsUnknown()
{
    const QList<ParetoBar> bars = tallyOf({runOf(QStringLiteral("failed"), QStringLiteral("nack")),
                                                  runOf(QStringLiteral("failed")), runOf(QStringLiteral("failed")),
                                                  runOf(QStringLiteral("cut"), QStringLiteral("cut")),
                                                  runOf(QStringLiteral("written"))}).pareto();
    QCOMPARE(bars.size(), 3);
    QCOMPARE(bars.at(0).cause, QStringLiteral("unknown"));
    QCOMPARE(bars.at(0).count, 2);
    QCOMPARE(bars.at(0).cumulativePercent, 50.0);
    // Equal counts in the order of their names.
    QCOMPARE(bars.at(1).cause, QStringLiteral("cut"));
    QCOMPARE(bars.at(2).cause, QStringLiteral("nack"));
    QCOMPARE(bars.at(2).cumulativePercent, 100.0);
}

void TestLineViewCore::boardsAreCountedByLocalHour_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QList<int>>("hours"); // local hour, written, failed, ...
    // The runs start at 09:10, 09:50, 10:05 and 10:06 UTC. In Berlin, an hour ahead, both written
    // ones fall in the hour from 10 and the failure in the hour from 11.
    QTest::newRow("Berlin") << QByteArray("Europe/Berlin") << QList<int>{10, 2, 0, 11, 0, 1};
    // Five and a half hours ahead, the written runs start at 14:40 and 15:20 and so part, and the
    // failure at 15:35 joins the second. Hours cut in UTC and merely renamed would get this wrong.
    QTest::newRow("half an hour off UTC") << QByteArray("Asia/Kolkata") << QList<int>{14, 1, 0, 15, 1, 1};
}

void TestLineViewCore::boardsAreCountedByLocalHour()
{
    QFETCH(QByteArray, zone);
    QFETCH(QList<int>, hours);
    // Stands outside the block so that it outlives the changed zone, which is needed for the
    // counting and not for the checks.
    QList<HourCount> counted;
    {
        const LocalZone localZone(zone);
        LineTally tally;
        // The first pair names its type because nested braces alone give the loop nothing to
        // deduce one from. The removed protection must show in neither number of its hour.
        for (const auto &[minutes, result] :
             {std::pair{10, "written"}, {50, "written"}, {65, "failed"}, {66, "read protection removed"}}) {
            LineRun run = runOf(QString::fromLatin1(result));
            run.started = QDateTime(QDate(2026, 12, 16), QTime(9, 0), QTimeZone::utc()).addSecs(minutes * 60);
            tally.add(run);
        }
        counted = tally.boardsPerHour();
    }
    // The expected list is flat, three numbers to an hour. Comparing sizes first keeps the loop's
    // index within it.
    QCOMPARE(counted.size() * 3, hours.size());
    for (qsizetype i = 0; i < counted.size(); ++i) {
        QCOMPARE(counted.at(i).hour.time(), QTime(hours.at(i * 3), 0));
        QCOMPARE(counted.at(i).hour.date(), QDate(2026, 12, 16));
        QCOMPARE(counted.at(i).written, hours.at(i * 3 + 1));
        QCOMPARE(counted.at(i).failed, hours.at(i * 3 + 2));
    }
}

void TestLineViewCore::aRunTheBrokerRepeatsCountsOnce()
{
    RunSet runs;
    // Two runs alike in every field but without a runId are both kept: without an id nothing tells
    // a repeat from a second board. The result is the number of runs added.
    QCOMPARE(runs.add(QList<LineRun>{runOf(QStringLiteral("written")), runOf(QStringLiteral("written"))}), 2);
    QVERIFY(runs.add(runOf(QStringLiteral("failed"), QStringLiteral("nack"), QStringLiteral("bench-4/17"))));
    // The id is known already, so the run is refused and add() returns false.
    QVERIFY(!runs.add(runOf(QStringLiteral("failed"), QStringLiteral("nack"), QStringLiteral("bench-4/17"))));
    QVERIFY(runs.add(runOf(QStringLiteral("written"), {}, QStringLiteral("bench-4/18"))));
    QCOMPARE(runs.size(), 4);
    QCOMPARE(runs.at(2).runId, QStringLiteral("bench-4/17"));
    QCOMPARE(runs.at(2).cause, QStringLiteral("nack"));
    // The bench log read again from its start: its own lines go, the broker's stay.
    runs.dropBenchLogOf(QStringLiteral("bench-3"));
    // runOf gives these runs the station bench-3 too, so the station's name alone does not decide
    // what goes: the two with a runId stay, and move up to the front.
    QCOMPARE(runs.size(), 2);
    QCOMPARE(runs.at(0).runId, QStringLiteral("bench-4/17"));
    // The ids that stayed are still known after the drop, although their runs now stand at other
    // places.
    QVERIFY(!runs.add(runOf(QStringLiteral("written"), {}, QStringLiteral("bench-4/18"))));
}

void TestLineViewCore::exportedRunsAreTheBenchLogsOwnBytes()
{
    // The consoles write local time with its offset: here an hour east of UTC.
    const LocalZone localZone("Europe/Berlin");
    // The offset of 3600 seconds matches Berlin in December. In another local zone the same
    // moments would be written with other digits, and the bytes would differ.
    const GeneratedBenchLog log = generateBenchLog(500, 7, QDateTime(QDate(2026, 12, 16), QTime(6, 0), QTimeZone(3600)));
    const QList<LineRun> runs = parsed(log.text);
    QCOMPARE(runs.size(), 500);
    // Equal bytes cover the header, the order, the quoting and the time format at once.
    QCOMPARE(benchLogOf(runs), log.text);
    // Kept in the set of runs and handed out again, they are the same runs.
    RunSet kept;
    QCOMPARE(kept.add(runs), 500);
    QList<LineRun> handedOut;
    for (qsizetype i = 0; i < kept.size(); ++i)
        handedOut.append(kept.at(i));
    QCOMPARE(benchLogOf(handedOut), log.text);
    // Runs 100 to 149 as a log of their own: a selection can be read back just like the whole, and
    // its first run is the hundred-and-first of the log.
    const QList<LineRun> again = parsed(benchLogOf(runs.mid(100, 50)));
    QCOMPARE(again.size(), 50);
    QCOMPARE(again.front().failure, runs.at(100).failure);
    QCOMPARE(again.front().record, runs.at(100).record);
}

void TestLineViewCore::aRecordIsReadBoundedAndWithoutLinks()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("run.log"));
    // Short and with an ordinary path, this one comes back whole and without a problem; it is the
    // measure for the two cases below.
    QVERIFY(writeFile(path, "stm32flash 0.7\nFailed to init device.\n"));
    const RecordText record = readRecord(path);
    QCOMPARE(record.text, QStringLiteral("stm32flash 0.7\nFailed to init device.\n"));
    QCOMPARE(record.problem, QString());
    const QString link = folder.filePath(QStringLiteral("link.log"));
    QVERIFY(QFile::link(path, link));
    // The link points to the record just read without trouble, so the empty text is due to the
    // link and not to the file's contents.
    QCOMPARE(readRecord(link).text, QString());
    QVERIFY(!readRecord(link).problem.isEmpty());
    const QString large = folder.filePath(QStringLiteral("large.log"));
    // Ten bytes over the limit, in a letter of one byte, so that the characters counted below
    // equal the bytes read.
    QVERIFY(writeFile(large, QByteArray(recordSizeLimit + 10, 'x')));
    const RecordText bounded = readRecord(large);
    QCOMPARE(bounded.text.size(), recordSizeLimit);
    // The text is cut and still shown, but the reader of it is told that it is not complete.
    QVERIFY(!bounded.problem.isEmpty());
}

// Makes an application object without a GUI, so these tests run where there is no display.
QTEST_GUILESS_MAIN(TestLineViewCore)
#include "test_lineviewcore.moc"
