/*
 * Puts a RunModel through starts, output, stop requests and ends, and checks its state, its
 * history, the image size it reads from the output and the firmware check before a further run.
 * Some tables name events that step() turns into calls on one model, so a row reads as the course
 * of one or more runs. A run that is judged gets judged() before ended(), and the fingerprint
 * handed over there is the one the file is later compared with. Each test function makes its own
 * model, so nothing carries over from one row or test to the next.
 */
#include "runmodel.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using console::RunModel;
using State = RunModel::State;

Q_DECLARE_METATYPE(State)

namespace {

// The firmware path is only a name here. The tests that have the file itself checked build their
// own arguments, with a path in a temporary folder.
const QStringList writeArguments{"-v", "-w", "/tmp/app.bin", "-i", "rts,-rts", "/dev/ttyUSB0"};
const QStringList liftArguments{"-k", "-i", "rts,-rts", "/dev/ttyUSB0"};

// Both sizes are given in bytes. The flash size is printed in whole KiB, so 131072 becomes 128KiB,
// and a value that is no multiple of 1024 would lose its remainder. The image's size comes before
// the flash size, which lets a test cut the text between the two.
QByteArray sizes(int image, int flash)
{
    return "stm32flash 0.7\r\nSize         : " + QByteArray::number(image)
        + "\r\nDevice ID    : 0x0410 (STM32F10xxx Medium-density)\r\n- Flash      : Up to "
        + QByteArray::number(flash / 1024) + "KiB (size first sector: 4x1024)\r\n";
}

// One step of what the window does to its model; returns what the model answered, true where the
// step has no answer.
bool step(RunModel &run, const QString &event)
{
    // Without arguments the model runs the write it was built with, also when the run before it
    // lifted read protection.
    if (event == u"start")
        return run.start();
    if (event == u"lift")
        return run.start(liftArguments);
    // takeOutput() answers whether a stop for an oversize image is due. This text names no sizes,
    // so the answer is false and the step counts as true.
    if (event == u"output")
        return !run.takeOutput("Erasing memory\r\n");
    if (event == u"stop")
        return run.askStop();
    if (event == u"end") {
        // An empty judgement still goes in before ended(), in the order of a real end. The "fail"
        // step below ends the run with no judgement at all.
        run.judged({}, false);
        run.ended(false, 1000);
    } else if (event == u"fail") {
        run.ended(true, 1000);
    } else if (event == u"lost") {
        // The relay ended while the tool ran: the run's end is not known, and stays out of the history.
        run.relayGone();
        // No duration is given, which is what keeps this run out of the history.
        run.ended(true, std::nullopt);
    } else if (event == u"gone") {
        run.relayGone();
    }
    // An event word that matches none of the branches also arrives here: it leaves the model alone
    // and answers true. A new word in a table therefore needs its branch above.
    return true;
}

QByteArray sha256(const QByteArray &bytes)
{
    // Lower-case hexadecimal, 64 characters, the form in which the tests hand fingerprints to the
    // model and expect them back.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Replaces whatever the file held. Empty bytes are a valid request that leaves an empty file,
// since 0 bytes written equals the size asked for.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

class TestRunModel : public QObject
{
    Q_OBJECT
private slots:
    void followsTheRunsStates_data();
    void followsTheRunsStates();
    void oversizeStopIsDueOnceForAWrite_data();
    void oversizeStopIsDueOnceForAWrite();
    void readsTheImageSizeAsTheOutputComes();
    void firmwareIsCheckedBeforeTheNextRun_data();
    void firmwareIsCheckedBeforeTheNextRun();
    void pluggedBoardWaitsForAnswerAndFirmware();
    void aRunLiftingProtectionKeepsTheWritesFingerprint();
};

// lastAnswer is the answer to the last event alone; a refusal earlier in a row would not show. In
// these rows mayStartAgain is true exactly where the state is Ended.
void TestRunModel::followsTheRunsStates_data()
{
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<State>("state");
    QTest::addColumn<bool>("lastAnswer");
    QTest::addColumn<bool>("mayStartAgain");
    QTest::addColumn<int>("runs"); // in the history

    QTest::newRow("new") << QStringList{} << State::Idle << true << false << 0;
    QTest::newRow("started") << QStringList{"start"} << State::Starting << true << false << 0;
    QTest::newRow("output comes") << QStringList{"start", "output"} << State::Writing << true << false << 0;
    QTest::newRow("ended") << QStringList{"start", "output", "end"} << State::Ended << true << true << 1;
    // A run may end without any output: it goes from Starting straight to Ended and still counts
    // in the history.
    QTest::newRow("not started, failed") << QStringList{"start", "fail"} << State::Ended << true << true << 1;
    QTest::newRow("stop asked") << QStringList{"start", "output", "stop"} << State::Stopping << true << false << 0;
    QTest::newRow("stop asked twice") << QStringList{"start", "stop", "stop"} << State::Stopping << true << false << 0;
    QTest::newRow("stopped run ends") << QStringList{"start", "stop", "fail"} << State::Ended << true << true << 1;
    QTest::newRow("stop after the end") << QStringList{"start", "end", "stop"} << State::Ended << false << true << 1;
    // A refused start must leave the run in progress as it was, so the state stays Writing and not
    // Starting.
    QTest::newRow("start while writing") << QStringList{"start", "output", "start"} << State::Writing << false
                                         << false << 0;
    QTest::newRow("start while stopping") << QStringList{"start", "stop", "lift"} << State::Stopping << false
                                          << false << 0;
    QTest::newRow("again after the end") << QStringList{"start", "end", "start"} << State::Starting << true << false
                                         << 1;
    // The lift is a run of its own in the history: the failed write and the lift make 2.
    QTest::newRow("lifting protection after the end")
        << QStringList{"start", "fail", "lift", "output", "end"} << State::Ended << true << true << 2;
    // Output that arrives late must not bring an ended run back to Writing.
    QTest::newRow("output after the end") << QStringList{"start", "end", "output"} << State::Ended << true << true
                                          << 1;
    // ended() comes after relayGone() here and must not turn RelayGone into Ended, which would
    // allow another start.
    QTest::newRow("relay lost while writing") << QStringList{"start", "output", "lost"} << State::RelayGone << true
                                              << false << 0;
    QTest::newRow("relay gone between runs") << QStringList{"start", "end", "gone"} << State::RelayGone << true
                                             << false << 1;
    QTest::newRow("start once the relay is gone") << QStringList{"start", "end", "gone", "start"} << State::RelayGone
                                                  << false << false << 1;
    QTest::newRow("stop once the relay is gone") << QStringList{"start", "lost", "stop"} << State::RelayGone << false
                                                 << false << 0;
}

void TestRunModel::followsTheRunsStates()
{
    QFETCH(QStringList, events);
    QFETCH(State, state);
    QFETCH(bool, lastAnswer);
    QFETCH(bool, mayStartAgain);
    QFETCH(int, runs);

    RunModel run(u"/usr/bin/stm32flash"_s, writeArguments);
    // Stays true for the row without events, which is why that row expects true.
    bool answer = true;
    for (const QString &event : events)
        answer = step(run, event);
    QCOMPARE(run.state(), state);
    QCOMPARE(answer, lastAnswer);
    QCOMPARE(run.mayStartAgain(), mayStartAgain);
    // hasEnded() is wider than mayStartAgain(): with the relay gone the run is over, but no other
    // can follow.
    QCOMPARE(run.hasEnded(), state == State::Ended || state == State::RelayGone);
    QCOMPARE(run.history()->rowCount(), runs);
}

void TestRunModel::oversizeStopIsDueOnceForAWrite_data()
{
    QTest::addColumn<QStringList>("before"); // events before the output
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<bool>("due");

    // The image is one byte larger than the 128 KiB flash, the smallest excess there is. The next
    // row has the two equal, which still fits.
    QTest::newRow("larger image") << QStringList{"start"} << sizes(131073, 131072) << true;
    QTest::newRow("image that fits") << QStringList{"start"} << sizes(131072, 131072) << false;
    // The first 40 bytes are the version line (16), the image's size line (23) and the first
    // letter of the next line. The flash size is not known yet, so there is nothing to compare
    // with.
    QTest::newRow("only the image's size yet") << QStringList{"start"} << sizes(131073, 131072).first(40) << false;
    // The second run writes no image, so the same sizes ask for no stop.
    QTest::newRow("lifting protection") << QStringList{"start", "fail", "lift"} << sizes(131073, 131072) << false;
    QTest::newRow("the user's stop on its way") << QStringList{"start", "stop"} << sizes(131073, 131072) << false;
    // The third run is a write again, so the sizes it prints make the stop due whatever the lift
    // before it did.
    QTest::newRow("the next write") << QStringList{"start", "fail", "lift", "fail", "start"} << sizes(131073, 131072)
                                    << true;
}

void TestRunModel::oversizeStopIsDueOnceForAWrite()
{
    QFETCH(QStringList, before);
    QFETCH(QByteArray, output);
    QFETCH(bool, due);

    RunModel run(u"/usr/bin/stm32flash"_s, writeArguments);
    for (const QString &event : before)
        step(run, event);
    // However the output is cut into reads.
    bool asked = false;
    // The call stands left of the ||, so each byte is fed even after one has made the stop due.
    // The other way round, the rest of the output would never reach the model.
    for (const char byte : output)
        asked = run.takeOutput(QByteArray(1, byte)) || asked;
    QCOMPARE(asked, due);
    // Once the answer has been given, further output of the same run must not ask for the stop
    // again.
    QVERIFY(!run.takeOutput("Erasing memory\r\n"));
}

void TestRunModel::readsTheImageSizeAsTheOutputComes()
{
    RunModel run(u"/usr/bin/stm32flash"_s, writeArguments);
    run.start();
    QCOMPARE(run.imageSize(), std::nullopt);
    run.takeOutput(sizes(20000, 131072));
    QCOMPARE(run.imageSize(), std::optional<qint64>(20000));
    // The next run reads its own.
    run.ended(false, 1000);
    // The start itself clears the size: it is gone before the new run has printed anything.
    run.start();
    QCOMPARE(run.imageSize(), std::nullopt);
}

void TestRunModel::firmwareIsCheckedBeforeTheNextRun_data()
{
    QTest::addColumn<QByteArray>("now");       // the file's bytes now; empty: a FIFO in its place
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("changed");

    QTest::newRow("the same file") << QByteArray("written") << false << false;
    QTest::newRow("rebuilt") << QByteArray("rebuilt") << false << true;
    QTest::newRow("replaced by a FIFO") << QByteArray() << true << false;
}

void TestRunModel::firmwareIsCheckedBeforeTheNextRun()
{
    QFETCH(QByteArray, now);
    QFETCH(bool, refused);
    QFETCH(bool, changed);

    QTemporaryDir folder;
    const QString firmware = folder.filePath(u"app.bin"_s);
    RunModel run(u"/usr/bin/stm32flash"_s, {"-v", "-w", firmware, "-i", "rts,-rts", "/dev/ttyUSB0"});
    run.start();
    relay::protocol::RunEnd end;
    // The file does not exist yet at this point. The model has the fingerprint from this RunEnd
    // alone, not from reading the path.
    end.firmwareSha256 = sha256("written").toStdString();
    run.judged(end, false);
    run.ended(false, 1000);
    QCOMPARE(run.writtenSha256(), std::optional(QString::fromLatin1(sha256("written"))));

    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // does here. The check has to refuse it without waiting, or this row would hang.
    if (now.isEmpty())
        QCOMPARE(mkfifo(QFile::encodeName(firmware).constData(), 0600), 0);
    else
        QVERIFY(writeFile(firmware, now));
    const RunModel::FirmwareCheck check = run.checkFirmwareAgain();
    QCOMPARE(!check.refusal.isEmpty(), refused);
    QCOMPARE(check.changedSha256.has_value(), changed);
    // The comparison of has_value() above has already ended the test if the optional is empty, so
    // it can be dereferenced here.
    if (changed)
        QCOMPARE(*check.changedSha256, QString::fromLatin1(sha256(now)));
    // Automatic mode writes the next board only where Write again would, with no question.
    QCOMPARE(run.pluggedBoardHold(false).isEmpty(), !refused && !changed);
}

void TestRunModel::pluggedBoardWaitsForAnswerAndFirmware()
{
    QTemporaryDir folder;
    const QString firmware = folder.filePath(u"app.bin"_s);
    QVERIFY(writeFile(firmware, "written"));
    RunModel run(u"/usr/bin/stm32flash"_s, {"-v", "-w", firmware, "-i", "rts,-rts", "/dev/ttyUSB0"});
    run.start();
    run.ended(false, 1000);
    QCOMPARE(run.pluggedBoardHold(false), QString());
    // The file is unchanged, so the open question alone holds the board back.
    QCOMPARE(run.pluggedBoardHold(true),
             u"A board is plugged in, and not written while this console asks a question."_s);
    // An emptied file is refused like any other that cannot be written. Only the start of the text
    // is compared, which leaves the wording of the reason free.
    QVERIFY(writeFile(firmware, {}));
    QVERIFY2(run.pluggedBoardHold(false).startsWith(u"Not written: "_s), qPrintable(run.pluggedBoardHold(false)));
}

// Lifting read protection writes no firmware: the fingerprint to compare the file with stays the
// write's.
void TestRunModel::aRunLiftingProtectionKeepsTheWritesFingerprint()
{
    RunModel run(u"/usr/bin/stm32flash"_s, writeArguments);
    run.start();
    // The fingerprint read at the start belongs to the current run. writtenSha256(), checked
    // further down, outlasts the run that set it.
    run.firmwareRead(u"ab12"_s);
    QCOMPARE(run.runSha256(), std::optional(u"ab12"_s));
    relay::protocol::RunEnd end;
    end.firmwareSha256 = "ab12";
    // The second argument marks the board as read-protected. The mark holds until the next start,
    // which clears it.
    run.judged(end, true);
    run.ended(true, 1000);
    QVERIFY(run.readProtected());
    QVERIFY(run.start(liftArguments));
    QVERIFY(run.removingProtection());
    QCOMPARE(run.runArguments(), liftArguments);
    QVERIFY(!run.readProtected());
    // Each run has the firmware its own start read, and this one reads none.
    QCOMPARE(run.runSha256(), std::nullopt);
    // This end carries no fingerprint, and must not wipe out the one kept from the write.
    run.judged({}, false);
    run.ended(false, 1000);
    QCOMPARE(run.writtenSha256(), std::optional(u"ab12"_s));
    QVERIFY(run.start());
    QVERIFY(!run.removingProtection());
    QCOMPARE(run.runArguments(), writeArguments);
}

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestRunModel)
#include "test_runmodel.moc"
