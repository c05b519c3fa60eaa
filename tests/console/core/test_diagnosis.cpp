/*
 * Replays captured runs of stm32flash and checks what console::diagnose() makes of them: a
 * verdict, a hint, a command to run and a mark for read protection. A test loads a transcript by
 * name, may alter its output, arguments or wait status to build another case, then calls judge()
 * and hands the resulting run.end to diagnose() with a callback that supplies the port's facts.
 * Alterations have to come before judge(), or run.end would still describe the run as loaded. One
 * test takes its port facts from a real pseudo-terminal instead of a table.
 */
#include "diagnosis.h"
#include "transcript.h"
#include "translations.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// QTest::addColumn and QFETCH carry values in a QVariant, which needs the type known to Qt's
// meta-type system. The macro has to stand outside a namespace.
Q_DECLARE_METATYPE(ports::PortFacts)

using ports::PortFacts;

namespace {

// Facts of a port that exists, owned by root and open for reading and writing to the group
// dialout, so that with accessible false the advice to join that group fits. Fields not set here,
// such as modemManagerRunning or usbVidPid, keep the defaults of PortFacts; rows that need them
// set them on a copy.
PortFacts port(PortFacts::Kind kind, bool accessible = true, const QString &heldBy = {})
{
    PortFacts facts;
    facts.exists = true;
    facts.accessible = accessible;
    facts.group = QStringLiteral("dialout");
    facts.owner = QStringLiteral("root");
    facts.groupMayReadWrite = true;
    facts.heldBy = heldBy;
    facts.kind = kind;
    return facts;
}

// The plain case: a device that this user may open, with no holder known.
const PortFacts serialPort = port(PortFacts::Kind::Device);

// The port as the relay sees it, which decides the run's cause, where the window sees these facts.
runlog::PortSeen seenByTheRelay(const PortFacts &port)
{
    // The kind counts only for a port that exists, so facts with exists false never pass for a
    // device, whatever their kind holds. The row for /dev/null passes as a device here; that it is
    // not a terminal has to be told from the run itself.
    return {port.exists, port.exists && port.kind == PortFacts::Kind::Device, port.accessible};
}

} // namespace

// Qt Test runs private slots in the order they are declared, after initTestCase(), and fills a
// test's table from the slot of the same name ending in _data. A new test has to be declared among
// them to run.
class TestDiagnosis : public QObject
{
    Q_OBJECT
private slots:
    // The texts in the language of the locale the tests run in, C: English with its plural forms.
    void initTestCase() { installBuiltTranslations(QLocale::system()); }
    void diagnose_data();
    void diagnose();
    void exitZeroIsAWriteOnlyWhenTheToolReportsOne_data();
    void exitZeroIsAWriteOnlyWhenTheToolReportsOne();
    void aFailureABeginnerMeets_data();
    void aFailureABeginnerMeets();
    void aPortOnlyItsOwnerMayOpenGetsAUdevRule();
    void anOversizeImageStoppedSaysHowFarItCame_data();
    void anOversizeImageStoppedSaysHowFarItCame();
};

// Each row names a transcript, what to change in it, the facts the callback will give, and the
// start of the two texts expected. Only starts are compared, so the rest of a text may be reworded
// without touching the table.
void TestDiagnosis::diagnose_data()
{
    QTest::addColumn<QString>("transcript");
    QTest::addColumn<QString>("flashLine"); // replaces the tool's flash line where not empty
    QTest::addColumn<bool>("crashed");      // the tool killed, whatever the transcript's end
    QTest::addColumn<PortFacts>("port");
    QTest::addColumn<bool>("portAsked");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<QString>("verdictStart");
    QTest::addColumn<QString>("hintStart");

    // The port name and the folder below are those in the captured output, so the expected texts
    // must spell them the same way.
    const QString capturedPort = QStringLiteral("/dev/ttyQuellartCapture");
    const QString work = QStringLiteral("/tmp/quellart-transcripts/");
    // 131073 - 131072 leaves 1 byte, which also checks the singular form of the plural text.
    const QString tooLarge = QStringLiteral("Failed: the image is 131073 bytes, but the chip's flash holds 131072 bytes. "
                                            "The last 1 byte was not written.");

    QTest::newRow("success") << "success" << "" << false << serialPort << false << false << "" << "";
    QTest::newRow("image that fills the flash") << "image-fits-exactly" << "" << false << serialPort << false << false
                                                << "" << "";
    // The tool's exit status is 0 here, yet the run counts as failed: the sizes it printed
    // outweigh its own report of success.
    QTest::newRow("image larger than the flash, reported as success")
        << "image-larger-than-flash" << "" << false << serialPort << false << true << tooLarge
        << "Check that the firmware was built for this chip.";
    // Same output as the row above, but ended by a signal. The verdict changes from Failed to
    // Stopped and says how far the write came.
    QTest::newRow("image larger than the flash, stopped by the console")
        << "image-larger-than-flash" << "" << true << serialPort << false << true
        << "Stopped: the image is 131073 bytes, but the chip's flash holds 131072 bytes. stm32flash was stopped after "
           "the erase, while it wrote: the chip holds the image's first 131072 bytes."
        << "Check that the firmware was built for this chip.";
    // These two rows swap the flash size in the same transcript, to check that the unit is read.
    // 131072b gives the same verdict as the captured line; 1MiB is 1048576 bytes, which holds the
    // 131073 byte image, so the run is then a success.
    QTest::newRow("flash printed in bytes") << "image-larger-than-flash" << "- Flash      : Up to 131072b" << false
                                            << serialPort << false << true << tooLarge << "Check that the firmware";
    QTest::newRow("flash printed in MiB, image fits") << "image-larger-than-flash" << "- Flash      : Up to 1MiB"
                                                      << false << serialPort << false << false << "" << "";

    // From here on a failure leaves the verdict empty and is explained by the hint alone. The rows
    // down to the firmware ones are about the port, so diagnose() has to call for its facts.
    QTest::newRow("port does not exist") << "port-missing" << "" << false << PortFacts{} << true << true << ""
                                         << "The port /dev/ttyQuellartNoSuchPort does not exist.";
    // The holder is set on purpose: closing that program would not turn /dev/null into a serial
    // port, so the hint must not name it.
    QTest::newRow("/dev/null is not a serial port, whoever holds it")
        << "port-dev-null" << "" << false << port(PortFacts::Kind::Device, true, QStringLiteral("Xvfb (pid 7)")) << true
        << true << "" << "/dev/null is not a serial port: it is a device, but not a terminal. Pick the adapter's port";
    QTest::newRow("regular file as port") << "port-regular-file" << "" << false << port(PortFacts::Kind::RegularFile)
                                          << true << true << ""
                                          << work + "not-a-port is not a serial port: it is a regular file.";
    QTest::newRow("folder as port") << "port-directory" << "" << false << port(PortFacts::Kind::Directory) << true << true
                                    << "" << work + "a-directory is not a serial port: it is a folder.";
    QTest::newRow("named pipe as port") << "port-fifo" << "" << false << port(PortFacts::Kind::Fifo) << true << true
                                        << "" << work + "a-fifo is not a serial port: it is a named pipe.";
    QTest::newRow("port of a group the user is not in")
        << "port-no-permission" << "" << false << port(PortFacts::Kind::Device, false) << true << true << ""
        << "This user may not open /dev/pts/QUELLART; it belongs to the group dialout. Join that group with "
           "the command below";
    QTest::newRow("port locked by a program that is found")
        << "port-busy" << "" << false << port(PortFacts::Kind::Device, true, QStringLiteral("minicom (pid 4242)")) << true
        << true << "" << "The port " + capturedPort + " is in use by another program, minicom (pid 4242). Close it";
    // Same output as the row above without a holder in the facts. The busy port is known from the
    // tool's words, and the facts only add a name to it.
    QTest::newRow("port locked by a program that is not found")
        << "port-busy" << "" << false << serialPort << true << true << ""
        << "The port " + capturedPort + " is in use by another program. Close it there";
    // The facts say this user may open the port, which rules out the advice about the group, and
    // the tool did not report it busy, which rules out the holder. What remains is the general
    // text.
    QTest::newRow("port not opened, not reported busy: no holder blamed")
        << "port-no-permission" << "" << false << port(PortFacts::Kind::Device, true, QStringLiteral("ModemManager (pid 9)"))
        << true << true << "" << "The port /dev/pts/QUELLART could not be set up as a serial port.";

    // The rest of the table expects no call for the port's facts: the cause is found in the
    // firmware file, the arguments or the tool's own output.
    QTest::newRow("no firmware chosen") << "firmware-path-empty" << "" << false << serialPort << false << true << ""
                                        << "No firmware file was chosen.";
    QTest::newRow("firmware file missing") << "firmware-missing" << "" << false << serialPort << false << true << ""
                                           << "The firmware file " + work + "missing.bin does not exist.";
    QTest::newRow("firmware file unreadable") << "firmware-unreadable" << "" << false << serialPort << false << true
                                              << "" << "This user may not read the firmware file " + work + "unreadable.bin.";
    QTest::newRow("port prompt passed as port") << "port-prompt" << "" << false << serialPort << false << true << ""
                                                << "No serial port was chosen. Click into the port box";

    QTest::newRow("chip silent") << "chip-silent" << "" << false << serialPort << false << true << ""
                                 << "The chip does not answer. Check that BOOT0 is high";
    QTest::newRow("erase refused") << "erase-refused" << "" << false << serialPort << false << true << ""
                                   << "The chip refused to erase its flash, as a read-protected chip does.";
    // Three endings by a signal share one hint. The third shows that a printed Done. does not make
    // up for it: the output is that of a success, only the wait status differs.
    QTest::newRow("terminated mid-write") << "terminated-mid-write" << "" << false << serialPort << false << true << ""
                                          << "stm32flash was stopped before it finished";
    QTest::newRow("killed mid-write") << "killed-mid-write" << "" << false << serialPort << false << true << ""
                                      << "stm32flash was stopped before it finished";
    QTest::newRow("killed after it printed Done") << "success" << "" << true << serialPort << false << true << ""
                                                  << "stm32flash was stopped before it finished";
}

// Applies the row's changes to the transcript, judges it and compares. The fetched variable port
// hides the helper function of the same name in this body.
void TestDiagnosis::diagnose()
{
    QFETCH(QString, transcript);
    QFETCH(QString, flashLine);
    QFETCH(bool, crashed);
    QFETCH(PortFacts, port);
    QFETCH(bool, portAsked);
    QFETCH(bool, failed);
    QFETCH(QString, verdictStart);
    QFETCH(QString, hintStart);

    Transcript run = loadTranscript(transcript);
    QVERIFY2(run.loaded, qPrintable(transcript));
    if (!flashLine.isEmpty()) {
        // Replaces the tool's flash line up to, but not including, its carriage return, so that
        // the line end stays and the next line is still a line of its own. A transcript without
        // such a line fails the test instead of leaving the row without effect.
        const qsizetype start = run.output.indexOf(QStringLiteral("- Flash"));
        QVERIFY(start >= 0);
        run.output.replace(start, run.output.indexOf(u'\r', start) - start, flashLine);
    }
    // A raw wait status, as waitpid() gives it: a bare signal number in the low bits means that
    // the process was ended by that signal, and there is no exit status.
    if (crashed)
        run.waitStatus = SIGTERM;
    // The facts go in twice: reduced to the relay's view here, and in full through the callback
    // below.
    run.judge(seenByTheRelay(port));
    // Counts the calls, since looking at a port costs work that a failure elsewhere does not need.
    // One call at the most is allowed, so diagnose() has to keep the answer if it needs it twice.
    int asked = 0;
    const console::Diagnosis diagnosis = console::diagnose(run.arguments, run.output, run.end, [&] {
        ++asked;
        return port;
    });
    QCOMPARE(run.end.failed(), failed);
    QCOMPARE(asked, portAsked ? 1 : 0);
    // An empty start means there must be nothing at all.
    QVERIFY2(verdictStart.isEmpty() ? diagnosis.verdict.isEmpty() : diagnosis.verdict.startsWith(verdictStart),
             qPrintable(diagnosis.verdict));
    QVERIFY2(hintStart.isEmpty() ? diagnosis.hint.isEmpty() : diagnosis.hint.startsWith(hintStart),
             qPrintable(diagnosis.hint));
    // A holder may be named only when the tool reported the port busy. This is what keeps Xvfb and
    // ModemManager out of the hints of their rows, while minicom may appear.
    QVERIFY2(port.heldBy.isEmpty() || !diagnosis.hint.contains(port.heldBy) || transcript == u"port-busy",
             qPrintable(diagnosis.hint));
}

// Exit status 0 is the starting point of these rows. They vary what the tool printed, to show that
// success needs both a last report at 100 % and the word Done. after it.
void TestDiagnosis::exitZeroIsAWriteOnlyWhenTheToolReportsOne_data()
{
    QTest::addColumn<QString>("transcript"); // empty: a tool that printed nothing
    QTest::addColumn<QString>("ending");     // where not empty, replaces the output from the first progress report on
    QTest::addColumn<bool>("failed");
    QTest::addColumn<bool>("verified");
    QTest::addColumn<QString>("verdictStart");
    QTest::addColumn<QString>("toolWords"); // the tool's own words the verdict must quote

    const QString notWritten = QStringLiteral("Failed: stm32flash ended with exit status 0, but it did not report a "
                                              "finished write.");
    // Both count as a finished write without a verdict; they differ only in verified().
    QTest::newRow("written and verified") << "success" << "" << false << true << "" << "";
    QTest::newRow("written without read-back") << "success-unverified" << "" << false << false << "" << "";
    QTest::newRow("empty image: erased, Done., nothing written")
        << "empty-image" << "" << true << false << notWritten << "\"Write to memory\", \"Erasing memory\", \"Done.\"";
    // The output is cut just before the carriage return that starts the first progress report, so
    // an ending that imitates a report brings its own.
    QTest::newRow("Done. at 0 %") << "success" << "\rWrote and verified address 0x08000000 (0.00%) Done.\r\n" << true
                                  << false << notWritten << "\"Wrote and verified address 0x08000000 (0.00%) Done.\"";
    // 0x200 is 512 bytes, and 512 of 20000 is 2.56 %. The expected quote goes from the erase
    // straight to the report at 2.56 %, leaving out the one at 1.28 %: of a run of progress
    // reports only the last is quoted.
    QTest::newRow("Done. short of 100 %")
        << "success" << "\rWrote and verified address 0x08000100 (1.28%) \rWrote and verified address 0x08000200 (2.56%) \r\nDone.\r\n"
        << true << false << notWritten << "\"Erasing memory\", \"Wrote and verified address 0x08000200 (2.56%)\", \"Done.\"";
    // 0x4e20 is 20000, the whole image, but without Done. the write is not taken as finished. The
    // expected text has the closing quote right after the percentage, so the blank the tool prints
    // there is trimmed.
    QTest::newRow("progress at 100 % without Done.")
        << "success" << "\rWrote and verified address 0x08004e20 (100.00%) \r\n" << true << false << notWritten
        << "(100.00%)\"";
    // A verdict must stay readable whatever the tool prints. Of the 70000 characters the quote
    // keeps 199 and an ellipsis, 200 in all.
    const QString flood(70000, u'x');
    QTest::newRow("a flood without line ends, quoted cut short")
        << "success" << flood << true << false << notWritten
        << "\"Erasing memory\", \"" + flood.first(199) + u'\u2026' + "\"";
    // Without output there is nothing to quote, so this case has a verdict of its own.
    QTest::newRow("nothing printed") << "" << "" << true << false
                                     << "Failed: stm32flash ended with exit status 0, but it printed nothing." << "";
    // The size check goes ahead of the check for a finished write. 131072 of 131073 bytes is
    // 99.9992 %, which prints as 100.00 %, so the percentage alone cannot show that a byte is
    // missing.
    QTest::newRow("image larger than the flash, written to 100 %")
        << "image-larger-than-flash" << "" << true << false << "Failed: the image is 131073 bytes" << "";
}

// A status of 0 says little: stm32flash exits 0 after erasing the chip for an empty image.
void TestDiagnosis::exitZeroIsAWriteOnlyWhenTheToolReportsOne()
{
    QFETCH(QString, transcript);
    QFETCH(QString, ending);
    QFETCH(bool, failed);
    QFETCH(bool, verified);
    QFETCH(QString, verdictStart);
    QFETCH(QString, toolWords);

    // A row without a transcript keeps this fresh object: no arguments and no output. The check of
    // waitStatus below holds for it too, so it stands for a tool that ended with 0 in silence.
    Transcript run;
    if (!transcript.isEmpty()) {
        run = loadTranscript(transcript);
        QVERIFY2(run.loaded, qPrintable(transcript));
    }
    // The premise of the test: a transcript captured with another status would fail for a reason
    // the rows are not about.
    QCOMPARE(run.waitStatus, 0);
    if (!ending.isEmpty()) {
        const qsizetype firstReport = run.output.indexOf(QStringLiteral("\rWrote"));
        // Also guards the next line, as indexOf() gives -1 when nothing is found and first() must
        // not be given a negative length.
        QVERIFY(firstReport > 0);
        run.output = run.output.first(firstReport) + ending;
    }
    run.judge();
    const console::Diagnosis diagnosis =
        console::diagnose(run.arguments, run.output, run.end, [] { return serialPort; });
    QCOMPARE(run.end.failed(), failed);
    QCOMPARE(run.end.verified(), verified);
    QVERIFY2(verdictStart.isEmpty() ? diagnosis.verdict.isEmpty() : diagnosis.verdict.startsWith(verdictStart),
             qPrintable(diagnosis.verdict));
    // Where a row expects no quote this check passes by itself, since contains() finds an empty
    // string in any text.
    QVERIFY2(diagnosis.verdict.contains(toolWords), qPrintable(diagnosis.verdict));
    // In these rows a failure has to come with a hint, and a success without one.
    QCOMPARE(diagnosis.hint.isEmpty(), !failed);
}

// The rows pair a transcript with what can be seen of the port and expect certain words in the
// hint, the exact command offered, and whether the chip is marked as read-protected. An empty
// command means that none may be offered.
void TestDiagnosis::aFailureABeginnerMeets_data()
{
    QTest::addColumn<QString>("transcript");
    QTest::addColumn<QString>("portName"); // replaces the captured port in arguments and output where not empty
    QTest::addColumn<QString>("ending");   // replaces the output from the first progress report on where not empty
    QTest::addColumn<PortFacts>("port");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<QStringList>("hintWords"); // each must be in the hint
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<bool>("readProtected");

    const QString captured = QStringLiteral("/dev/ttyQuellartCapture");
    const QString app = QStringLiteral("/tmp/quellart-transcripts/app.bin");
    // The arguments of the captured write. A retry at a slower rate puts -b 19200 in front of them
    // and leaves the rest as it was.
    const QStringList write{"-v", "-w", app, "-i", "rts,-rts", captured};
    // Lifting a protection keeps the -i option and the port of the run but drops the write and its
    // file.
    const QStringList unprotect{"stm32flash", "-k", "-i", "rts,-rts", captured};

    PortFacts brltty;
    brltty.brlttyInstalled = true;
    brltty.adapterBrlttyTakes = QStringLiteral("CH340");
    // Differs from the facts above only in brlttyInstalled, to show that the adapter's type alone
    // does not put the blame on brltty.
    PortFacts adapterWithoutBrltty = brltty;
    adapterWithoutBrltty.brlttyInstalled = false;
    PortFacts joinedSinceLogin = port(PortFacts::Kind::Device, false);
    joinedSinceLogin.groupJoinedSinceLogin = true;
    PortFacts modemManager = serialPort;
    modemManager.modemManagerRunning = true;
    // Two process numbers, so that the row shows which one counts: the hint must name console 4321
    // and not the tool 4322 that holds the port.
    PortFacts otherConsole = port(PortFacts::Kind::Device, true, QStringLiteral("stm32flash (pid 4322)"));
    otherConsole.heldByConsole = 4321;

    QTest::newRow("chip silent: wiring, port and a slower rate")
        << "chip-silent" << "" << "" << serialPort << true
        << QStringList{"BOOT0", "RTS", "TX and RX", captured + " is the adapter's port", "19200", "press Write again"}
        << QStringList{"stm32flash", "-b", "19200"} + write << false;
    // With a ttyACM name diagnose() has to ask for the port's facts, as only they tell this row
    // from the next. For the captured name the same silence is diagnosed without asking, as the
    // table of diagnose() checks.
    QTest::newRow("chip silent on a ttyACM port ModemManager probes")
        << "chip-silent" << "/dev/ttyACM0" << "" << modemManager << true
        << QStringList{"ModemManager", "ttyACM", "press Write again"}
        << QStringList{"sudo", "systemctl", "stop", "ModemManager"} << false;
    // Spelled out instead of using the list above, which ends in the captured port.
    QTest::newRow("chip silent on a ttyACM port, no ModemManager")
        << "chip-silent" << "/dev/ttyACM0" << "" << serialPort << true << QStringList{"BOOT0"}
        << QStringList{"stm32flash", "-b", "19200", "-v", "-w", app, "-i", "rts,-rts", "/dev/ttyACM0"} << false;
    QTest::newRow("port gone, brltty took the CH340")
        << "port-missing" << "" << "" << brltty << true << QStringList{"brltty", "CH340", "plug it in again"}
        << QStringList{"sudo", "apt", "remove", "brltty"} << false;
    QTest::newRow("port gone, no brltty to blame")
        << "port-missing" << "" << "" << adapterWithoutBrltty << true
        << QStringList{"does not exist", "main window"} << QStringList{} << false;
    // The advice to join the group would be useless here: a login takes up its groups when it
    // starts, so no command helps, only a new login.
    QTest::newRow("group joined, not in this login yet")
        << "port-no-permission" << "" << "" << joinedSinceLogin << true
        << QStringList{"is in the group dialout", "Log out and in again"} << QStringList{} << false;
    // $USER stays as text in the command, for the shell it is pasted into to fill in.
    QTest::newRow("group not joined")
        << "port-no-permission" << "" << "" << port(PortFacts::Kind::Device, false) << true
        << QStringList{"Join that group", "log out and in again"}
        << QStringList{"sudo", "usermod", "-aG", "dialout", "$USER"} << false;
    // Joining root's group is not an answer, so a udev rule gives the port to dialout instead. The
    // rule picks the adapter by its USB IDs: 0403:6001 is split at the colon into vendor 0403 and
    // product 6001.
    PortFacts ownerOnlyAdapter = port(PortFacts::Kind::Device, false);
    ownerOnlyAdapter.group = QStringLiteral("root");
    ownerOnlyAdapter.groupMayReadWrite = false;
    ownerOnlyAdapter.usbVidPid = QStringLiteral("0403:6001");
    const QString rule = QStringLiteral(
        R"(SUBSYSTEM=="tty", ATTRS{idVendor}=="0403", ATTRS{idProduct}=="6001", GROUP="dialout", MODE="0660")");
    // The rule is written by a shell that runs under sudo, because a redirection outside it would
    // be opened with the user's own rights. Single quotes around the rule protect its double
    // quotes, and && keeps udev from being reloaded when the file could not be written.
    QTest::newRow("port of root's group only, on a USB adapter: a udev rule for the adapter")
        << "port-no-permission" << "" << "" << ownerOnlyAdapter << true
        << QStringList{"no group may", "/etc/udev/rules.d/70-quellart-serial.rules", rule, "sudo usermod -aG dialout $USER",
                       "press Write again"}
        << QStringList{"sudo", "sh", "-c",
                       "echo '" + rule
                           + "' > /etc/udev/rules.d/70-quellart-serial.rules && udevadm control --reload-rules && "
                             "udevadm trigger --subsystem-match=tty"}
        << false;
    // The group is dialout, but it may not read and write, so membership is worth nothing. No USB
    // IDs are set here, so the rule falls back to the kernel's name of the port, ttyUSB3.
    PortFacts groupWithoutRights = port(PortFacts::Kind::Device, false);
    groupWithoutRights.groupMayReadWrite = false;
    QTest::newRow("port whose group has no rights: joining it would not help")
        << "port-no-permission" << "/dev/ttyUSB3" << "" << groupWithoutRights << true
        << QStringList{R"(SUBSYSTEM=="tty", KERNEL=="ttyUSB3", GROUP="dialout", MODE="0660")"}
        << QStringList{"sudo", "sh", "-c",
                       R"(echo 'SUBSYSTEM=="tty", KERNEL=="ttyUSB3", GROUP="dialout", MODE="0660"' > )"
                       "/etc/udev/rules.d/70-quellart-serial.rules && udevadm control --reload-rules && "
                       "udevadm trigger --subsystem-match=tty"}
        << false;
    QTest::newRow("port held by another Quellart console")
        << "port-busy" << "" << "" << otherConsole << true
        << QStringList{"another Quellart console (pid 4321)", "its write is still running", "press Write again"}
        << QStringList{} << false;
    // 0x1300 is 4864, so 19 blocks of 256 bytes went through before the refusal. No holder is
    // known, so the hint speaks of another program in general; in the next row it names minicom.
    QTest::newRow("NACK in the middle of the write")
        << "nack-mid-write" << "" << "" << serialPort << true
        << QStringList{"0x08001300", "loose cable", "another program", "press Write again"} << QStringList{} << false;
    QTest::newRow("no answer in the middle of the write, a terminal on the port")
        << "no-answer-mid-write" << "" << "" << port(PortFacts::Kind::Device, true, QStringLiteral("minicom (pid 5)"))
        << true << QStringList{"loose cable", "close minicom (pid 5)"} << QStringList{} << false;
    QTest::newRow("device ID newer than the tool")
        << "unknown-device-id" << "" << "" << serialPort << true
        << QStringList{"device ID 0x4ff", "stm32flash 0.7", "newer than this stm32flash"} << QStringList{} << false;
    // The command erases the chip, so the hint has to say so, and readProtected is set beside it.
    // Only the two read-protected rows expect that mark.
    QTest::newRow("read-protected chip") << "read-protected" << "" << "" << serialPort << true
                                         << QStringList{"read-protected", "Remove read protection", "erases the whole chip",
                                                        "press Write again"}
                                         << unprotect << true;
    // The port stays one element of the command although it contains a blank, because the command
    // is a list of arguments and not a line of text.
    QTest::newRow("read-protected chip on a port named with a space")
        << "read-protected" << "/dev/serial/by-id/usb-My Adapter" << "" << serialPort << true
        << QStringList{"Remove read protection"}
        << QStringList{"stm32flash", "-k", "-i", "rts,-rts", "/dev/serial/by-id/usb-My Adapter"} << true;
    // stm32flash's words when the first write is refused, as its source prints them: the simulated
    // chip erases before it refuses anything written.
    QTest::newRow("first write refused: write protection")
        << "success" << ""
        << "Got NACK from device on command 0x31\r\nFailed to write memory at address 0x08000000\r\n" << serialPort
        << true << QStringList{"write-protected", "press Write again"}
        << QStringList{"stm32flash", "-u", "-i", "rts,-rts", captured} << false;
    // A success that still has a hint: the chip is empty now and the write is yet to be done.
    QTest::newRow("read protection lifted") << "read-protection-removed" << "" << "" << serialPort << false
                                            << QStringList{"lifted", "Press Write again"} << QStringList{} << false;
}

// Each is the real tool's words on the simulated chip, or on a port that is not one, with what can
// be seen of the port; the hint names the cause, a next step, and the console's own buttons.
void TestDiagnosis::aFailureABeginnerMeets()
{
    QFETCH(QString, transcript);
    QFETCH(QString, portName);
    QFETCH(QString, ending);
    QFETCH(PortFacts, port);
    QFETCH(bool, failed);
    QFETCH(QStringList, hintWords);
    QFETCH(QStringList, command);
    QFETCH(bool, readProtected);

    Transcript run = loadTranscript(transcript);
    QVERIFY2(run.loaded, qPrintable(transcript));
    if (!portName.isEmpty()) {
        // Transcripts were captured under one of these two names. The new name goes into the
        // arguments and the output alike, so that the run still speaks of a single port.
        for (const QString &captured : {QStringLiteral("/dev/ttyQuellartCapture"), QStringLiteral("/dev/pts/QUELLART")}) {
            run.arguments.replaceInStrings(captured, portName);
            run.output.replace(captured, portName);
        }
    }
    if (!ending.isEmpty()) {
        run.output = run.output.first(run.output.indexOf(QStringLiteral("\rWrote"))) + ending;
        // The raw form of exit status 1 without a signal, 1 << 8. Replacing the output of a
        // success calls for this too, or the run would still end with status 0.
        run.waitStatus = W_EXITCODE(1, 0);
    }
    run.judge(seenByTheRelay(port));
    const console::Diagnosis diagnosis =
        console::diagnose(run.arguments, run.output, run.end, [&] { return port; });
    QCOMPARE(run.end.failed(), failed);
    // The words may stand anywhere in the hint and in any order, while the command below is
    // compared as a whole.
    for (const QString &words : hintWords)
        QVERIFY2(diagnosis.hint.contains(words), qPrintable(diagnosis.hint));
    QCOMPARE(diagnosis.command, command);
    QCOMPARE(diagnosis.readProtected, readProtected);
    // The main window's Write button is named only together with the window it is in.
    QVERIFY2(!diagnosis.hint.contains(QStringLiteral("Write STM")) || diagnosis.hint.contains(QStringLiteral("main window")),
             qPrintable(diagnosis.hint));
}

// Each row cuts the same transcript at a later point. The verdict must claim no more than the
// output up to there proves.
void TestDiagnosis::anOversizeImageStoppedSaysHowFarItCame_data()
{
    QTest::addColumn<QString>("cutAfter"); // the output ends after the first of these
    QTest::addColumn<QString>("verdict");
    const QString sizes =
        QStringLiteral("Stopped: the image is 131073 bytes, but the chip's flash holds 131072 bytes. ");
    QTest::newRow("before the erase") << "- System RAM : 2KiB\r\n"
                                      << sizes + "stm32flash was stopped before it erased or wrote anything: the chip "
                                                 "is as it was.";
    QTest::newRow("erasing") << "Erasing memory\r\n"
                             << sizes + "stm32flash was stopped once it had begun to erase the chip, before it wrote "
                                        "any byte: the chip may be erased.";
    // Three blocks of 256 bytes are 768, and 768 of 131073 is 0.586 %, which the tool prints as
    // 0.59 %.
    QTest::newRow("three blocks written") << "(0.59%) "
                                          << sizes + "stm32flash was stopped after the erase, while it wrote: the "
                                                     "chip holds the image's first 768 bytes.";
}

// The stop reaches the tool wherever it is; the verdict and the facts beside it say the same.
void TestDiagnosis::anOversizeImageStoppedSaysHowFarItCame()
{
    QFETCH(QString, cutAfter);
    QFETCH(QString, verdict);
    Transcript run = loadTranscript(QStringLiteral("image-larger-than-flash"));
    QVERIFY(run.loaded);
    const qsizetype cut = run.output.indexOf(cutAfter);
    QVERIFY(cut > 0);
    // Keeps the marker itself, so the output ends right after the last thing the tool managed to
    // print.
    run.output.truncate(cut + cutAfter.size());
    run.waitStatus = SIGTERM;
    run.judge();
    const console::Diagnosis diagnosis =
        console::diagnose(run.arguments, run.output, run.end, [] { return serialPort; });
    QVERIFY(run.end.failed());
    QCOMPARE(diagnosis.verdict, verdict);
    // What became of the flash is for the verdict to say. The search also catches erased and
    // erases.
    QVERIFY2(!diagnosis.hint.contains(QStringLiteral("erase")), qPrintable(diagnosis.hint));
}

// A real port that only its owner may open, as a pseudo-terminal made root's alone (as root) or this
// user's alone: seen by another user, joining its group cannot help, and root's group is never
// one to join.
void TestDiagnosis::aPortOnlyItsOwnerMayOpenGetsAUdevRule()
{
    // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    // A failed QVERIFY returns from the function at once, so closing is left to the guard. The
    // descriptor must stay open until the facts are read: the port's node disappears with its
    // master.
    const auto closeMaster = qScopeGuard([master] { close(master); });
    QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
    const QString portName = QString::fromLocal8Bit(ptsname(master));
    const QByteArray path = QFile::encodeName(portName);
    // Needed as root because the node's group is usually tty, while this case is about root's
    // group.
    if (geteuid() == 0)
        QVERIFY(chown(path.constData(), 0, 0) == 0);
    // Has to follow grantpt(), which sets the node's mode itself and would give the group its
    // write permission back.
    QVERIFY(chmod(path.constData(), 0600) == 0);

    PortFacts facts = ports::portFacts(portName);
    QVERIFY(facts.exists);
    QVERIFY(!facts.groupMayReadWrite);
    if (geteuid() == 0) {
        QCOMPARE(facts.owner, QStringLiteral("root"));
        QCOMPARE(facts.group, QStringLiteral("root"));
    }
    // As a user other than its owner sees it.
    facts.accessible = false;

    Transcript run = loadTranscript(QStringLiteral("port-no-permission"));
    QVERIFY(run.loaded);
    run.arguments.replaceInStrings(QStringLiteral("/dev/pts/QUELLART"), portName);
    run.output.replace(QStringLiteral("/dev/pts/QUELLART"), portName);
    run.judge(seenByTheRelay(facts));
    const console::Diagnosis diagnosis = console::diagnose(run.arguments, run.output, run.end, [&] { return facts; });
    QVERIFY(run.end.failed());
    // Joined only to search it as one text.
    const QString command = diagnosis.command.join(u' ');
    QVERIFY2(!command.contains(QStringLiteral("usermod")), qPrintable(command));
    // The blank after the group's name keeps a longer name that starts the same from matching.
    // dialout is exempt, as joining it is part of the advice.
    QVERIFY2(!diagnosis.hint.contains(QStringLiteral("-aG ") + facts.group + u' ')
                 || facts.group == QStringLiteral("dialout"),
             qPrintable(diagnosis.hint));
    // The name without its folder, as the kernel knows it: for /dev/pts/5 the rule says
    // KERNEL=="5". A pseudo-terminal has no USB IDs to match.
    const QString rule = QStringLiteral(R"(SUBSYSTEM=="tty", KERNEL=="%1", GROUP="dialout", MODE="0660")")
                             .arg(QFileInfo(portName).fileName());
    QVERIFY2(command.contains(QStringLiteral("echo '") + rule + QStringLiteral("' > /etc/udev/rules.d/70-quellart-serial.rules")),
             qPrintable(command));
    QVERIFY2(diagnosis.hint.contains(rule), qPrintable(diagnosis.hint));
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc include has to follow
// because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestDiagnosis)
#include "test_diagnosis.moc"
