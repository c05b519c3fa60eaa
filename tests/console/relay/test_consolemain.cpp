#include "faketool.h"
#include "shellscript.h"
#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <memory>

namespace {

// The text of the one record in the state folder, or nothing while there is not exactly one.
QString onlyRecord(const QString &stateDirectory)
{
    const QDir runs(stateDirectory + QStringLiteral("/quellart/runs"));
    const QStringList names = runs.entryList({QStringLiteral("*.log")}, QDir::Files);
    return names.size() == 1 ? readTextFile(runs.filePath(names.constFirst())) : QString();
}

// An X server of its own, on a display number it picks itself, so that a test can take it away.
class PrivateXServer
{
public:
    PrivateXServer()
    {
        m_server.setProgram(QStringLiteral("Xvfb"));
        m_server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                               QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp"), QStringLiteral("-noreset")});
        m_server.setStandardErrorFile(QProcess::nullDevice());
        m_server.start();
        if (m_server.waitForReadyRead(10000))
            m_display = u':' + QString::fromLatin1(m_server.readLine().trimmed());
    }
    ~PrivateXServer() { kill(); }

    QString display() const { return m_display; }
    // Whether the console's window is mapped on this server, as xwininfo sees it.
    bool showsConsoleWindow() const
    {
        static const QRegularExpression consoleWindow(
            QStringLiteral("^\\s*(0x[0-9a-f]+) .*\\(\"quellart-console-view\" "), QRegularExpression::MultilineOption);
        const QRegularExpressionMatch window =
            consoleWindow.match(windowInfo({QStringLiteral("-root"), QStringLiteral("-children")}));
        return window.hasMatch()
            && windowInfo({QStringLiteral("-id"), window.captured(1)}).contains(QStringLiteral("Map State: IsViewable"));
    }
    void kill()
    {
        m_server.kill();
        m_server.waitForFinished();
    }

private:
    QString windowInfo(const QStringList &arguments) const
    {
        QProcess xwininfo;
        xwininfo.start(QStringLiteral("xwininfo"), QStringList{QStringLiteral("-display"), m_display} + arguments);
        // Asked again and again while waiting for the window: one answer that does not come soon is
        // taken as no window yet, so that the wait keeps to its own limit.
        if (xwininfo.waitForFinished(2000))
            return QString::fromLocal8Bit(xwininfo.readAllStandardOutput());
        xwininfo.kill();
        xwininfo.waitForFinished();
        return {};
    }

    QProcess m_server;
    QString m_display;
};

} // namespace

// The console as the main window starts it: a program of its own.
class TestConsoleMain : public QObject
{
    Q_OBJECT
private slots:
    void withoutProgramPrintsUsage_data();
    void withoutProgramPrintsUsage();
    void passesArgumentsAsTheyAre();
    void onlyTheWindowLearnsWhereTheMainWindowIs();
    void toolStartsBeforeQtIsLoaded();
    void toolRunsWhenNoWindowCanOpen();
    void losingTheDisplayKeepsTheWriteAndItsOutcome();
    void recordsThatTheWindowCouldNotBeShown();
    void endingTheConsoleEndsTheToolAndTheRecord_data();
    void endingTheConsoleEndsTheToolAndTheRecord();
    void firmwareLargerThanAnyFlashIsRefusedUnread();
    void windowThatAsksForWhatIsNotOfferedIsLetGo_data();
    void windowThatAsksForWhatIsNotOfferedIsLetGo();

private:
    QProcessEnvironment environment(const QString &stateDirectory) const;
    // On a display that cannot be reached, so that the window's program cannot start.
    void startWithoutDisplay(QProcess &console, const QString &stateDirectory, const QString &tool,
                             const QStringList &arguments = {}) const;
};

QProcessEnvironment TestConsoleMain::environment(const QString &stateDirectory) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUELLART_CONSOLE_EXIT_WHEN_DONE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), stateDirectory);
    return environment;
}

void TestConsoleMain::startWithoutDisplay(QProcess &console, const QString &stateDirectory, const QString &tool,
                                          const QStringList &arguments) const
{
    QProcessEnvironment environment = this->environment(stateDirectory);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":nonexistent"));
    console.setProcessEnvironment(environment);
    console.start(QStringLiteral(QUELLART_CONSOLE), QStringList{tool} + arguments);
}

void TestConsoleMain::withoutProgramPrintsUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no arguments") << QStringList{};
    QTest::newRow("empty program") << QStringList{"", "-v"};
}

void TestConsoleMain::withoutProgramPrintsUsage()
{
    QFETCH(QStringList, arguments);

    QProcess console;
    console.start(QStringLiteral(QUELLART_CONSOLE), arguments);
    QVERIFY(console.waitForFinished());
    QCOMPARE(console.exitStatus(), QProcess::NormalExit);
    QVERIFY(console.exitCode() != 0);
    const QString error = QString::fromLocal8Bit(console.readAllStandardError());
    QVERIFY2(error.startsWith(QStringLiteral("usage: ")) && error.contains(QStringLiteral("PROGRAM")), qPrintable(error));
    QCOMPARE(console.readAllStandardOutput(), QByteArray());
}

// The tool receives its arguments as they are, even those Qt would take for its own options. The
// console is asked to quit when done, which is also how benchmarks know it has shown everything.
void TestConsoleMain::passesArgumentsAsTheyAre()
{
    const QStringList arguments{"-v", "-w", "", "-reverse", "-style", "fusion", "-platform", "xcb", "-i", "rts,-rts",
                                "/dev/ttyUSB0"};
    FakeTool tool(QStringLiteral("stm32flash"));
    QVERIFY(tool.isValid());
    QProcess console;
    console.setProcessEnvironment(environment(tool.directory()));
    console.start(QStringLiteral(QUELLART_CONSOLE), QStringList{tool.path()} + arguments);
    QVERIFY(console.waitForFinished(20000));
    QCOMPARE(console.exitStatus(), QProcess::NormalExit);
    QCOMPARE(console.exitCode(), 0);
    QCOMPARE(tool.waitForArguments(), arguments);
}

// The main window's frame is meant for the console's window, to open beside it; the tool, which
// passes its environment on to whatever it starts, never sees it.
void TestConsoleMain::onlyTheWindowLearnsWhereTheMainWindowIs()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    // The relay starts the window found beside itself: here a script that notes what it was given.
    const QString relay = directory.filePath(QStringLiteral("quellart-console"));
    QVERIFY(QFile::copy(QStringLiteral(QUELLART_CONSOLE), relay));
    const QString windowSaw = directory.filePath(QStringLiteral("window-saw"));
    const QString toolSaw = directory.filePath(QStringLiteral("tool-saw"));
    const QString noteFrame = QStringLiteral("printf '%s' \"${QUELLART_MAIN_WINDOW_FRAME-unset}\" > '%1.tmp'\n/bin/mv '%1.tmp' '%1'\n");
    QVERIFY(writeShellScript(directory.filePath(QStringLiteral("quellart-console-view")), noteFrame.arg(windowSaw).toUtf8()));
    const QString tool = directory.filePath(QStringLiteral("stm32flash"));
    QVERIFY(writeShellScript(tool, noteFrame.arg(toolSaw).toUtf8()));

    QProcess console;
    QProcessEnvironment environment = this->environment(directory.path());
    environment.insert(QStringLiteral("QUELLART_MAIN_WINDOW_FRAME"), QStringLiteral("10,-20,768,556"));
    console.setProcessEnvironment(environment);
    console.start(relay, {tool});
    QVERIFY(console.waitForFinished(20000));
    QTRY_COMPARE_WITH_TIMEOUT(readTextFile(windowSaw), QStringLiteral("10,-20,768,556"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(readTextFile(toolSaw), QStringLiteral("unset"), 5000);
}

// The process that starts the tool has no Qt library mapped: Qt's start-up costs the tool nothing.
void TestConsoleMain::toolStartsBeforeQtIsLoaded()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString tool = directory.filePath(QStringLiteral("stm32flash"));
    const QString report = directory.filePath(QStringLiteral("parent-maps"));
    QVERIFY(writeShellScript(tool, QStringLiteral("/bin/cat /proc/$PPID/maps > '%1'\n").arg(report).toUtf8()));

    QProcess console;
    console.setProcessEnvironment(environment(directory.path()));
    console.start(QStringLiteral(QUELLART_CONSOLE), {tool});
    QVERIFY(console.waitForFinished(20000));
    const QString parentMaps = readTextFile(report);
    QVERIFY(!parentMaps.isEmpty());
    QVERIFY2(!parentMaps.contains(QStringLiteral("libQt6")), "the tool's parent had Qt loaded when the tool started");
}

// With no display to open a window on, the write still happens, and the console says why it could
// not show it.
void TestConsoleMain::toolRunsWhenNoWindowCanOpen()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString tool = directory.filePath(QStringLiteral("stm32flash"));
    const QString done = directory.filePath(QStringLiteral("done"));
    QVERIFY(writeShellScript(tool, QStringLiteral("/bin/sleep 0.3\necho written > '%1'\n").arg(done).toUtf8()));

    QProcess console;
    startWithoutDisplay(console, directory.path(), tool);
    QVERIFY(console.waitForFinished(20000));
    QTRY_COMPARE_WITH_TIMEOUT(readTextFile(done), QStringLiteral("written\n"), 5000);
}

// The X server goes away while the tool runs: the tool runs to its end, and how it ended is kept
// in the state folder.
void TestConsoleMain::losingTheDisplayKeepsTheWriteAndItsOutcome()
{
    PrivateXServer server;
    if (server.display().isEmpty())
        QSKIP("Xvfb is not available");
    if (QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
        QSKIP("xwininfo is not available to see the window shown");
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString tool = directory.filePath(QStringLiteral("stm32flash"));
    const QString go = directory.filePath(QStringLiteral("go"));
    const QString done = directory.filePath(QStringLiteral("done"));
    // Writes once the window has gone with the display.
    QVERIFY(writeShellScript(tool, QStringLiteral("echo 'Write to memory'\n"
                                                  "while [ ! -e '%1' ]; do /bin/sleep 0.05; done\n"
                                                  "i=0\n"
                                                  "while [ $i -lt 200 ]; do echo \"Wrote block $i\"; i=$((i+1)); done\n"
                                                  "echo written > '%2'\n"
                                                  "exit 3\n")
                                       .arg(go, done)
                                       .toUtf8()));

    QProcess console;
    QProcessEnvironment environment = this->environment(directory.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), server.display());
    // Qt ends a window whose display is gone there and then, with all it holds still allocated; in a
    // sanitized build, reporting all of that as leaks can take longer than the test may.
    const QString sanitizerOptions = environment.value(QStringLiteral("ASAN_OPTIONS"));
    if (!sanitizerOptions.isEmpty())
        environment.insert(QStringLiteral("ASAN_OPTIONS"), sanitizerOptions + QStringLiteral(":detect_leaks=0"));
    console.setProcessEnvironment(environment);
    console.start(QStringLiteral(QUELLART_CONSOLE), {tool, QStringLiteral("-w"), QStringLiteral("app.bin")});
    QTRY_VERIFY_WITH_TIMEOUT(server.showsConsoleWindow(), 20000);
    server.kill();
    // The window was up when the display went, so the record says it closed, not that it could not
    // be shown.
    QTRY_VERIFY_WITH_TIMEOUT(onlyRecord(directory.path())
                                 .contains(QStringLiteral("[The window closed while the tool ran; the tool ran on.]")),
                             20000);
    QFile goFile(go);
    QVERIFY(goFile.open(QIODevice::WriteOnly));
    goFile.close();

    QTRY_COMPARE_WITH_TIMEOUT(readTextFile(done), QStringLiteral("written\n"), 10000);
    // It may well have ended already, and waitForFinished() would call that a failure.
    QTRY_COMPARE_WITH_TIMEOUT(console.state(), QProcess::NotRunning, 10000);
    const QString log = onlyRecord(directory.path());
    QVERIFY2(!log.isEmpty(), "no record of the run");
    QVERIFY2(log.contains(tool + QStringLiteral(" -w app.bin")), qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral("Wrote block 199")), qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral("exit status 3")), qPrintable(log));
}

// Without a display the window's program ends before the window exists; the record says the
// window could not be shown, not that it was closed.
void TestConsoleMain::recordsThatTheWindowCouldNotBeShown()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString tool = directory.filePath(QStringLiteral("stm32flash"));
    const QString go = directory.filePath(QStringLiteral("go"));
    // Runs until the test has read the record.
    QVERIFY(writeShellScript(tool, QStringLiteral("while [ ! -e '%1' ]; do /bin/sleep 0.05; done\n").arg(go).toUtf8()));

    QProcess console;
    startWithoutDisplay(console, directory.path(), tool);
    QVERIFY(console.waitForStarted());
    const auto record = [&directory] { return onlyRecord(directory.path()); };
    const QString couldNotBeShown = QStringLiteral("The window could not be shown");
    QTRY_VERIFY2_WITH_TIMEOUT(record().contains(couldNotBeShown), qPrintable(record()), 10000);
    QVERIFY(QFile(go).open(QIODevice::WriteOnly));
    QVERIFY(console.waitForFinished(10000));
    QVERIFY2(!record().contains(QStringLiteral("The window closed")), qPrintable(record()));
    QVERIFY2(record().contains(QStringLiteral("exit status 0")), qPrintable(record()));
}

// The console is asked to end, or killed, in the middle of a write. Asked, it stops the tool as Stop
// does and ends the record; killed, it cannot, and the record says that the run was cut. The tool
// never outlives it.
void TestConsoleMain::endingTheConsoleEndsTheToolAndTheRecord_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<bool>("toolIgnoresTerm");
    QTest::addColumn<QString>("outcome");

    const QString stopped = QStringLiteral("killed by signal 15 (Terminated)");
    QTest::newRow("SIGTERM") << int(SIGTERM) << false << stopped;
    QTest::newRow("SIGINT") << int(SIGINT) << false << stopped;
    QTest::newRow("SIGTERM, tool ignores it") << int(SIGTERM) << true << QStringLiteral("killed by signal 9 (Killed)");
    QTest::newRow("SIGKILL") << int(SIGKILL) << false << QStringLiteral("cut: the console ended before the run did");
}

void TestConsoleMain::endingTheConsoleEndsTheToolAndTheRecord()
{
    QFETCH(int, signalNumber);
    QFETCH(bool, toolIgnoresTerm);
    QFETCH(QString, outcome);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString tool = directory.filePath(QStringLiteral("stm32flash"));
    const QString pidFile = directory.filePath(QStringLiteral("tool-pid"));
    // Writes progress as stm32flash does, for as long as it is let.
    QVERIFY(writeShellScript(tool, QByteArray(toolIgnoresTerm ? "trap '' TERM\n" : "") + "echo $$ > '"
                                       + QFile::encodeName(pidFile) + "'\n"
                                       "echo 'Write to memory'\n"
                                       "i=0\n"
                                       "while :; do\n"
                                       "  printf '\\rWrote address 0x%08x (%d.00%%) ' $((0x08000000 + i * 256)) $((i % 100))\n"
                                       "  i=$((i+1)); /bin/sleep 0.02\n"
                                       "done\n"));

    QProcess console;
    QProcessEnvironment environment = this->environment(directory.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    console.setProcessEnvironment(environment);
    console.start(QStringLiteral(QUELLART_CONSOLE), {tool, QStringLiteral("-w"), QStringLiteral("app.bin")});
    QVERIFY(console.waitForStarted());
    const auto record = [&directory] { return onlyRecord(directory.path()); };
    // The progress line is held until it ends; the line before it is in the record at once.
    QTRY_VERIFY_WITH_TIMEOUT(record().contains(QStringLiteral("Write to memory\n")), 10000);
    bool read = false;
    const pid_t toolGroup = readTextFile(pidFile).trimmed().toInt(&read);
    QVERIFY(read && toolGroup > 0);

    QCOMPARE(::kill(pid_t(console.processId()), signalNumber), 0);
    QVERIFY(console.waitForFinished(15000));
    QCOMPARE(console.exitStatus(), QProcess::CrashExit);
    // Nothing of the tool is left: not the shell, not the sleep it started.
    QTRY_VERIFY_WITH_TIMEOUT(::kill(-toolGroup, 0) != 0 && errno == ESRCH, 5000);

    const QStringList lines = record().split(u'\n');
    QVERIFY(lines.size() > 3);
    QCOMPARE(lines.at(2).trimmed(), QStringLiteral("Outcome: ") + outcome);
    const bool asked = signalNumber != SIGKILL;
    QCOMPARE(lines.contains(QStringLiteral("[Stopped: the console was asked to end.]")), asked);
    QCOMPARE(lines.constLast().isEmpty() && lines.value(lines.size() - 2).startsWith(QStringLiteral("Ended: ")), asked);
    if (asked)
        QVERIFY2(lines.value(lines.size() - 2).endsWith(QStringLiteral(": ") + outcome), qPrintable(lines.value(lines.size() - 2)));
    // Of the progress rewritten in place, an ended run keeps the last state before each note; a
    // killed console, the lines the tool had ended.
    const QStringList progress = record().split(u'\n').filter(QStringLiteral("Wrote address"));
    QCOMPARE(progress.isEmpty(), !asked);
    for (const QString &line : progress)
        QVERIFY2(line.count(QStringLiteral("Wrote address")) == 1 && line.startsWith(QStringLiteral("Wrote")), qPrintable(line));
}

// A file far larger than any chip's flash, here a sparse gigabyte, is refused before anything
// reads it: the tool never starts, and the record and the bench log say why.
void TestConsoleMain::firmwareLargerThanAnyFlashIsRefusedUnread()
{
    FakeTool tool(QStringLiteral("stm32flash"));
    QVERIFY(tool.isValid());
    const QString firmware = QDir(tool.directory()).filePath(QStringLiteral("huge.bin"));
    {
        QFile file(firmware);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64(1) << 30));
    }
    QProcess console;
    startWithoutDisplay(console, tool.directory(), tool.path(),
                        {QStringLiteral("-w"), firmware, QStringLiteral("/dev/ttyQuellartNone")});
    QVERIFY(console.waitForFinished(20000));
    QVERIFY(!tool.hasRun());
    const QString refusal = QStringLiteral("the firmware file is 1073741824 bytes, larger than any chip's flash");
    const QString record = onlyRecord(tool.directory());
    QVERIFY2(record.section(u'\n', 2, 2).contains(refusal), qPrintable(record));
    const QString benchLog = readTextFile(QDir(tool.directory()).filePath(QStringLiteral("quellart/bench.csv")));
    const QStringList lines = benchLog.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(1).contains(QStringLiteral(",failed,")) && lines.at(1).contains(refusal), qPrintable(benchLog));
}

// A stand-in for the window, beside a copy of the relay: it says that it has started, waits for the
// run's end, then sends what it is given. The relay ends the connection to it, says why in the
// record, and starts nothing more.
void TestConsoleMain::windowThatAsksForWhatIsNotOfferedIsLetGo_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QString>("why");

    const auto framed = [](char kind, const QByteArray &payload) {
        QByteArray message(1, kind);
        for (int shift = 0; shift < 32; shift += 8)
            message += char((payload.size() >> shift) & 0xff);
        return message + payload;
    };
    QTest::newRow("a run that reads the flash into a file")
        << framed('R', QByteArray("-r\0/tmp/x\0", 10))
        << QStringLiteral("a run with arguments it does not offer: -r /tmp/x");
    QTest::newRow("a note longer than notes may be, full of again-requests")
        << framed('K', QByteArray(600, 'A')) << QStringLiteral("a note of 600 bytes, more than the 512 it may have");
    QTest::newRow("an unknown request") << QByteArray("?A") << QStringLiteral("an unknown request, byte 63");
}

void TestConsoleMain::windowThatAsksForWhatIsNotOfferedIsLetGo()
{
    QFETCH(QByteArray, sent);
    QFETCH(QString, why);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString relay = directory.filePath(QStringLiteral("quellart-console"));
    QVERIFY(QFile::copy(QStringLiteral(QUELLART_CONSOLE), relay));
    const QString requestFile = directory.filePath(QStringLiteral("request"));
    {
        QFile file(requestFile);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(sent) == sent.size());
    }
    const QString heard = directory.filePath(QStringLiteral("window-heard-the-end"));
    // Reads the relay's messages until the run's end, sends the request, then reads until the relay
    // lets it go.
    const QString standIn = QStringLiteral(
        "import os, struct, sys\n"
        "def take(n):\n"
        "    got = b''\n"
        "    while len(got) < n:\n"
        "        more = os.read(3, n - len(got))\n"
        "        if not more: sys.exit(1)\n"
        "        got += more\n"
        "    return got\n"
        "os.write(3, b'W')\n"
        "while True:\n"
        "    kind, length = struct.unpack('<cI', take(5))\n"
        "    take(length)\n"
        "    if kind == b'E': break\n"
        "open('%1', 'w').close()\n"
        "os.write(3, open('%2', 'rb').read())\n"
        "try:\n"
        "    while os.read(3, 4096): pass\n"
        "except OSError: pass\n");
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    QVERIFY(!python.isEmpty());
    QVERIFY(writeShellScript(directory.filePath(QStringLiteral("quellart-console-view")),
                             QStringLiteral("exec '%1' -c \"$(/bin/cat '%2')\"\n")
                                 .arg(python, directory.filePath(QStringLiteral("stand-in.py")))
                                 .toUtf8()));
    {
        QFile script(directory.filePath(QStringLiteral("stand-in.py")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(standIn.arg(heard, requestFile).toUtf8());
    }
    FakeTool tool(QStringLiteral("stm32flash"));
    QVERIFY(tool.isValid());

    QProcess console;
    console.setProcessEnvironment(environment(directory.path()));
    console.start(relay, {tool.path(), QStringLiteral("-v"), QStringLiteral("-w"), QStringLiteral("app.bin"),
                          QStringLiteral("-i"), QStringLiteral("rts,-rts"), QStringLiteral("/dev/ttyQuellartNone")});
    QVERIFY(console.waitForFinished(20000));
    QVERIFY(QFile::exists(heard));
    QCOMPARE(tool.runCount(), 1);
    const QString record = onlyRecord(directory.path());
    QVERIFY2(record.contains(QStringLiteral("[The connection to the window was ended: it sent ") + why + u'.'),
             qPrintable(record));
}

QTEST_GUILESS_MAIN(TestConsoleMain)
#include "test_consolemain.moc"
