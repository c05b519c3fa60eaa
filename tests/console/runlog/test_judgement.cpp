#include "judgement.h"
#include "transcript.h"

#include <QTest>

#include <csignal>
#include <sys/wait.h>

using runlog::PortSeen;

Q_DECLARE_METATYPE(runlog::PortSeen)

namespace {

// What the relay may see of a port that the tool could not open.
const PortSeen noPort{};
const PortSeen terminal{true, true, true};
const PortSeen othersTerminal{true, true, false};
const PortSeen notADevice{true, false, true};

} // namespace

// Why a run did not write the image, in one word, judged once by the relay from the whole output of
// the real stm32flash, how it ended, and what the relay saw of the run and of its port.
class TestJudgement : public QObject
{
    Q_OBJECT
private slots:
    void causeOfARun_data();
    void causeOfARun();
};

void TestJudgement::causeOfARun_data()
{
    QTest::addColumn<QString>("transcript"); // empty: a tool that printed nothing
    QTest::addColumn<QString>("ending");     // where not empty, replaces the output from the first progress report on
    QTest::addColumn<bool>("killed");        // by a signal, whatever the transcript's end
    QTest::addColumn<bool>("stopAsked");
    QTest::addColumn<bool>("unplugged");
    QTest::addColumn<bool>("changed");       // the firmware file changed under the tool
    QTest::addColumn<int>("notStarted");     // 0: started; 1: its start failed; 2: its firmware refused as too large
    QTest::addColumn<PortSeen>("port");
    QTest::addColumn<QString>("cause");

    const auto row = [](const char *name, const char *transcript, const PortSeen &port, const char *cause) {
        QTest::newRow(name) << transcript << "" << false << false << false << false << 0 << port << cause;
    };
    row("written", "success", terminal, "");
    row("written, not verified", "success-unverified", terminal, "");
    row("image that fills the flash", "image-fits-exactly", terminal, "");
    row("written after the protection was lifted", "written-after-unprotect", terminal, "");
    row("read protection lifted", "read-protection-removed", terminal, "");
    row("empty image: erased, nothing written", "empty-image", terminal, "not-reported-done");
    row("image larger than the flash", "image-larger-than-flash", terminal, "oversize");
    row("chip silent", "chip-silent", terminal, "no-answer");
    row("erase refused", "erase-refused", terminal, "read-protected");
    row("read-protected chip", "read-protected", terminal, "read-protected");
    row("NACK in the middle of the write", "nack-mid-write", terminal, "nack");
    row("unexpected reply in the middle of the write", "no-answer-mid-write", terminal, "nack");
    row("device ID newer than the tool", "unknown-device-id", terminal, "unknown-device");
    row("firmware missing", "firmware-missing", terminal, "firmware-missing");
    row("no firmware named", "firmware-path-empty", terminal, "firmware-missing");
    row("firmware unreadable", "firmware-unreadable", terminal, "firmware-unreadable");
    row("port missing", "port-missing", noPort, "port-missing");
    row("/dev/null: a device, but no terminal", "port-dev-null", terminal, "not-a-port");
    row("regular file", "port-regular-file", notADevice, "not-a-port");
    row("folder", "port-directory", notADevice, "not-a-port");
    row("named pipe", "port-fifo", notADevice, "not-a-port");
    row("port this user may not open", "port-no-permission", othersTerminal, "permission");
    row("port opened by nobody, not set up", "port-no-permission", terminal, "port-setup");
    row("port locked by another program", "port-busy", terminal, "port-busy");
    row("port gone since the tool looked", "port-busy", noPort, "port-missing");
    row("usage text for a bad argument", "port-prompt", terminal, "tool-failed");
    row("killed by someone else", "killed-mid-write", terminal, "tool-failed");

    QTest::newRow("first write refused") << "success" << "Got NACK from device on command 0x31\r\nFailed to write memory at address 0x08000000\r\n"
                                         << false << false << false << false << 0 << terminal << "write-protected";
    QTest::newRow("stopped by the console") << "terminated-mid-write" << "" << true << true << false << false << 0
                                            << terminal << "stopped";
    QTest::newRow("oversize image stopped by the console") << "image-larger-than-flash" << "" << true << true << false
                                                           << false << 0 << terminal << "oversize";
    // The tool's own words come first: it had ended by itself before the stop reached it.
    QTest::newRow("chip silent, then stopped") << "chip-silent" << "" << false << true << false << false << 0
                                               << terminal << "no-answer";
    QTest::newRow("killed after it printed Done") << "success" << "" << true << false << false << false << 0
                                                  << terminal << "tool-failed";
    QTest::newRow("written, but unplugged") << "success" << "" << false << false << true << false << 0 << terminal
                                            << "unplugged";
    QTest::newRow("unplugged: whatever the tool says") << "nack-mid-write" << "" << false << false << true << false
                                                       << 0 << terminal << "unplugged";
    QTest::newRow("written from a file that changed") << "success" << "" << false << false << false << true << 0
                                                      << terminal << "firmware-changed";
    QTest::newRow("failed, from a file that changed: the failure") << "chip-silent" << "" << false << false << false
                                                                   << true << 0 << terminal << "no-answer";
    QTest::newRow("tool not started") << "" << "" << false << false << false << false << 1 << terminal << "not-started";
    QTest::newRow("firmware larger than any flash") << "" << "" << false << false << false << false << 2 << terminal
                                                    << "oversize";
}

void TestJudgement::causeOfARun()
{
    QFETCH(QString, transcript);
    QFETCH(QString, ending);
    QFETCH(bool, killed);
    QFETCH(bool, stopAsked);
    QFETCH(bool, unplugged);
    QFETCH(bool, changed);
    QFETCH(int, notStarted);
    QFETCH(PortSeen, port);
    QFETCH(QString, cause);

    Transcript run;
    run.waitStatus = W_EXITCODE(127, 0);
    if (!transcript.isEmpty()) {
        run = loadTranscript(transcript);
        QVERIFY2(run.loaded, qPrintable(transcript));
    }
    if (!ending.isEmpty()) {
        const qsizetype firstReport = run.output.indexOf(QStringLiteral("\rWrote"));
        QVERIFY(firstReport > 0);
        run.output = run.output.first(firstReport) + ending;
        run.waitStatus = W_EXITCODE(1, 0);
    }
    if (killed)
        run.waitStatus = SIGTERM;
    int portLooks = 0;
    const runlog::RunSeen seen{run.waitStatus, "the tool's end", stopAsked ? "stopped by its user" : "", unplugged, 0,
                               notStarted > 0, notStarted == 2};
    const relay::protocol::RunEnd end = runlog::judgedEnd(
        runlog::readToolFacts(run.output.toStdString()), run.arguments.contains(QStringLiteral("-k")), seen,
        [&] { return changed; },
        [&] {
            ++portLooks;
            return port;
        });
    QCOMPARE(QString::fromLatin1(relay::protocol::causeWords(end.judgement.cause)), cause);
    // A cause for every run that did not write the whole image, and none for one that did.
    QCOMPARE(cause.isEmpty(), !end.failed());
    // The port is looked at only when the tool could not open it.
    QCOMPARE(portLooks, (run.output.contains(QStringLiteral("Failed to open port")) && !unplugged) ? 1 : 0);
}

QTEST_GUILESS_MAIN(TestJudgement)
#include "test_judgement.moc"
