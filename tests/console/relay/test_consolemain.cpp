#include "csvtable.h"
#include "environmentnote.h"
#include "fakerelay.h"
#include "faketool.h"
#include "shellscript.h"
#include "textfile.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

using namespace Qt::StringLiterals;

namespace {

// The text of the one record in the state folder, or nothing while there is not exactly one.
QString onlyRecord(const QString &stateDirectory)
{
    const QDir runs(stateDirectory + QStringLiteral("/quellart/runs"));
    const QStringList names = runs.entryList({QStringLiteral("*.log")}, QDir::Files);
    return names.size() == 1 ? readTextFile(runs.filePath(names.constFirst())) : QString();
}

// stm32flash's words for a verified write of the 20000 bytes of app.bin.
const QByteArray writtenOutput = "printf 'stm32flash 0.7\\r\\n\\r\\nSize         : 20000\\r\\n"
                                 "Device ID    : 0x0410 (STM32F10xxx Medium-density)\\r\\n"
                                 "- Flash      : Up to 128KiB (size first sector: 4x1024)\\r\\n"
                                 "Write to memory\\r\\nErasing memory\\r\\n'\n"
                                 "printf '\\rWrote and verified address 0x08004e20 (100.00%%) Done.\\r\\n\\r\\n'\n";

QString recordFolder(const QString &stateDirectory)
{
    return stateDirectory + QStringLiteral("/quellart/runs");
}

QString benchLog(const QString &stateDirectory)
{
    return stateDirectory + QStringLiteral("/quellart/bench.csv");
}

QStringList recordNames(const QString &stateDirectory)
{
    return QDir(recordFolder(stateDirectory)).entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bench log's rows after the header, each as a map from the header's names.
QList<QHash<QString, QString>> benchRows(const QString &stateDirectory)
{
    QList<QHash<QString, QString>> rows;
    const std::optional<QList<QStringList>> table = readCsv(readFile(benchLog(stateDirectory)));
    if (!table || table->isEmpty())
        return rows;
    for (qsizetype row = 1; row < table->size(); ++row) {
        QHash<QString, QString> fields;
        for (qsizetype column = 0; column < table->at(0).size(); ++column)
            fields.insert(table->at(0).at(column), table->at(row).value(column));
        rows.append(fields);
    }
    return rows;
}

QString outcomeLine(const QString &record)
{
    return record.section(u'\n', 2, 2).trimmed();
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
    void eachChildGetsTheUsersEnvironmentAndWhatItNeeds();
    void noWindowOnlyForTheMainWindowsValue_data();
    void noWindowOnlyForTheMainWindowsValue();
    void toolStartsBeforeQtIsLoaded();
    void toolRunsWhenNoWindowCanOpen();
    void losingTheDisplayKeepsTheWriteAndItsOutcome();
    void recordsThatTheWindowCouldNotBeShown();
    void endingTheConsoleEndsTheToolAndTheRecord_data();
    void endingTheConsoleEndsTheToolAndTheRecord();
    void outcomeIsTheBenchLogsVerdict_data();
    void outcomeIsTheBenchLogsVerdict();
    void stateFolderOthersCouldChangeIsNotUsed_data();
    void stateFolderOthersCouldChangeIsNotUsed();
    void benchLogHeldByAReaderHoldsNothingUp_data();
    void benchLogHeldByAReaderHoldsNothingUp();
    void fileSizeLimitCostsTheRunNothing();
    void killedConsoleLeavesACutLine();
    void portStateWrittenWithoutABroker();
    void firmwareLargerThanAnyFlashIsRefusedUnread();
    void windowThatAsksForWhatIsNotOfferedIsLetGo_data();
    void windowThatAsksForWhatIsNotOfferedIsLetGo();

private:
    QProcessEnvironment environment(const QString &stateDirectory) const;
    // A run of the tool to its end, without a window, in this state folder; false if it did not end.
    bool runToEnd(const QString &stateDirectory, const QStringList &command) const;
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

bool TestConsoleMain::runToEnd(const QString &stateDirectory, const QStringList &command) const
{
    QProcess console;
    startWithoutDisplay(console, stateDirectory, command.constFirst(), command.mid(1));
    return console.waitForFinished(20000) && console.exitStatus() == QProcess::NormalExit;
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

// The tool gets the user's environment as the relay got it, none of Quellart's own variables in
// it; the window gets the same, plus where the main window is and the runtime folder made for it,
// in place of the session's.
void TestConsoleMain::eachChildGetsTheUsersEnvironmentAndWhatItNeeds()
{
    QTemporaryDir directory;
    const QString relay = relayWithNotingChildren(QStringLiteral(QUELLART_CONSOLE), directory.path());
    QVERIFY(!relay.isEmpty());
    QProcessEnvironment environment = this->environment(directory.path());
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const QStringList users = environment.toStringList();
    environment.insert(QStringLiteral("QUELLART_MAIN_WINDOW_FRAME"), QStringLiteral("10,-20,768,556"));
    environment.insert(QStringLiteral("QUELLART_RUNTIME_DIR"), QStringLiteral("/tmp/quellart-4242"));
    QProcess console;
    console.setProcessEnvironment(environment);
    console.start(relay, {directory.filePath(QStringLiteral("stm32flash"))});
    QVERIFY(console.waitForFinished(20000));
    QTRY_VERIFY_WITH_TIMEOUT(!notedEnvironment(directory.filePath(QStringLiteral("window-saw"))).isEmpty(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!notedEnvironment(directory.filePath(QStringLiteral("tool-saw"))).isEmpty(), 5000);
    QCOMPARE(notedEnvironment(directory.filePath(QStringLiteral("tool-saw"))), comparableEnvironment(users));
    QCOMPARE(notedEnvironment(directory.filePath(QStringLiteral("window-saw"))),
             comparableEnvironment(users + QStringList{"QUELLART_MAIN_WINDOW_FRAME=10,-20,768,556",
                                                       "XDG_RUNTIME_DIR=/tmp/quellart-4242"}));
}

// The main window asks for no window with one value; any other, which only a relay started by some
// other hand can have, shows the run.
void TestConsoleMain::noWindowOnlyForTheMainWindowsValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("shown");
    QTest::newRow("the main window's: hidden") << "1" << false;
    QTest::newRow("0: shown") << "0" << true;
    QTest::newRow("empty: shown") << "" << true;
    QTest::newRow("yes: shown") << "yes" << true;
}

void TestConsoleMain::noWindowOnlyForTheMainWindowsValue()
{
    QFETCH(QString, value);
    QFETCH(bool, shown);
    QTemporaryDir directory;
    const QString relay = relayWithNotingChildren(QStringLiteral(QUELLART_CONSOLE), directory.path());
    QVERIFY(!relay.isEmpty());
    QProcessEnvironment environment = this->environment(directory.path());
    environment.insert(QStringLiteral("QUELLART_NO_WINDOW"), value);
    QProcess console;
    console.setProcessEnvironment(environment);
    console.start(relay, {directory.filePath(QStringLiteral("stm32flash"))});
    // The relay waits for its window before it ends.
    QVERIFY(console.waitForFinished(20000));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(directory.filePath(QStringLiteral("tool-saw"))), 5000);
    QCOMPARE(QFile::exists(directory.filePath(QStringLiteral("window-saw"))), shown);
    QVERIFY(!notedEnvironment(directory.filePath(QStringLiteral("tool-saw"))).join(u'\n').contains(QStringLiteral("QUELLART_NO_WINDOW")));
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
    QTest::addColumn<QString>("verdict"); // the outcome line's, in the bench log's words

    const QString stopped = QStringLiteral("killed by signal 15 (Terminated)");
    QTest::newRow("SIGTERM") << int(SIGTERM) << false << stopped << u"stopped ("_s + stopped + u')';
    QTest::newRow("SIGINT") << int(SIGINT) << false << stopped << u"stopped ("_s + stopped + u')';
    QTest::newRow("SIGTERM, tool ignores it") << int(SIGTERM) << true << QStringLiteral("killed by signal 9 (Killed)")
                                              << QStringLiteral("stopped (killed by signal 9 (Killed))");
    QTest::newRow("SIGKILL") << int(SIGKILL) << false << QString() << QStringLiteral("cut: the console ended before the run did");
}

void TestConsoleMain::endingTheConsoleEndsTheToolAndTheRecord()
{
    QFETCH(int, signalNumber);
    QFETCH(bool, toolIgnoresTerm);
    QFETCH(QString, outcome);
    QFETCH(QString, verdict);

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
    QCOMPARE(lines.at(2).trimmed(), QStringLiteral("Outcome: ") + verdict);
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
    // Asked to end, the console logs the run as stopped; killed, the next console logs it as cut.
    const QList<QHash<QString, QString>> rows = benchRows(directory.path());
    QCOMPARE(rows.size(), asked ? 1 : 0);
    if (asked)
        QCOMPARE(rows.at(0).value(u"cause"_s), u"stopped"_s);
}

// The record's third line gives the run's verdict in the bench log's words, the judgement's, with
// how the tool ended after it; its last line keeps that detail alone.
void TestConsoleMain::outcomeIsTheBenchLogsVerdict_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("cause");

    QTest::newRow("written") << writtenOutput << u"written"_s << u"exit status 0"_s << u""_s;
    // An empty image: erased, "Done." and exit status 0, and nothing written.
    QTest::newRow("exit status 0, nothing written") << QByteArray("echo 'Write to memory'\necho 'Done.'\n") << u"failed"_s
                                                    << u"exit status 0"_s << u"not-reported-done"_s;
    QTest::newRow("the tool failed") << QByteArray("echo 'Failed to init device.'\nexit 1\n") << u"failed"_s
                                     << u"exit status 1"_s << u"no-answer"_s;
    QTest::newRow("the tool failed, saying nothing") << QByteArray("exit 3\n") << u"failed"_s << u"exit status 3"_s
                                                     << u"tool-failed"_s;
}

void TestConsoleMain::outcomeIsTheBenchLogsVerdict()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, result);
    QFETCH(QString, ending);
    QFETCH(QString, cause);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString tool = directory.filePath(u"stm32flash"_s);
    QVERIFY(writeShellScript(tool, script));
    QVERIFY(runToEnd(directory.path(), {tool, u"-w"_s, u"app.bin"_s, u"/dev/ttyQuellartNone"_s}));

    const QString record = onlyRecord(directory.path());
    QCOMPARE(outcomeLine(record), u"Outcome: %1 (%2)"_s.arg(result, ending));
    QVERIFY2(record.endsWith(u": "_s + ending + u'\n'), qPrintable(record));
    const QList<QHash<QString, QString>> rows = benchRows(directory.path());
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).value(u"result"_s), result);
    QCOMPARE(rows.at(0).value(u"cause"_s), cause);
}

void TestConsoleMain::stateFolderOthersCouldChangeIsNotUsed_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<bool>("logged");
    QTest::addColumn<QString>("why"); // in the record, when there is one: why the run is not in the bench log

    QTest::newRow("records' folder a link to another") << u"runs link"_s << false << true << QString();
    QTest::newRow("state folder writable by anyone") << u"state 0777"_s << false << false << QString();
    QTest::newRow("state folder another user's") << u"state owner"_s << false << false << QString();
    QTest::newRow("bench log a named pipe") << u"bench fifo"_s << true << false
                                            << u"cannot open the bench log {log}: No such device or address"_s;
}

// A state folder that another user made, or may write in, or that leads elsewhere through a link,
// is not used: no record and no bench line are written there, and nothing there is removed. A
// link to another folder holding an old log leaves that log where it is.
void TestConsoleMain::stateFolderOthersCouldChangeIsNotUsed()
{
    QFETCH(QString, change);
    QFETCH(bool, recorded);
    QFETCH(bool, logged);
    QFETCH(QString, why);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString state = directory.filePath(u"quellart"_s);
    QVERIFY(QDir().mkpath(recordFolder(directory.path())));
    const QDir elsewhere(directory.filePath(u"elsewhere"_s));
    QVERIFY(elsewhere.mkpath(u"."_s));
    const QStringList others{u"old.log"_s, u"run-000000001-20250101-000000.log"_s};
    const qint64 fortyFiveDaysAgo = QDateTime::currentSecsSinceEpoch() - 45 * 24 * 3600;
    for (const QString &name : others) {
        QVERIFY(writeFile(elsewhere.filePath(name), "kept\n"));
        const utimbuf dated{time_t(fortyFiveDaysAgo), time_t(fortyFiveDaysAgo)};
        QCOMPARE(utime(QFile::encodeName(elsewhere.filePath(name)).constData(), &dated), 0);
    }
    if (change == u"runs link"_s) {
        QVERIFY(QDir(recordFolder(directory.path())).removeRecursively());
        QVERIFY(QFile::link(elsewhere.path(), recordFolder(directory.path())));
    } else if (change == u"state 0777"_s) {
        QCOMPARE(::chmod(QFile::encodeName(state).constData(), 0777), 0);
    } else if (change == u"state owner"_s) {
        if (geteuid() != 0)
            QSKIP("only root can give a folder to another user");
        QCOMPARE(::chown(QFile::encodeName(state).constData(), 65534, 65534), 0);
    } else {
        QCOMPARE(::mkfifo(QFile::encodeName(benchLog(directory.path())).constData(), 0600), 0);
    }

    const QString tool = directory.filePath(u"stm32flash"_s);
    QVERIFY(writeShellScript(tool, writtenOutput));
    QVERIFY(runToEnd(directory.path(), {tool, u"-w"_s, u"app.bin"_s, u"/dev/ttyQuellartNone"_s}));

    for (const QString &name : others)
        QCOMPARE(readFile(elsewhere.filePath(name)), QByteArray("kept\n"));
    QCOMPARE(elsewhere.entryList(QDir::Files).size(), others.size());
    const QString record = onlyRecord(directory.path());
    QCOMPARE(!record.isEmpty(), recorded);
    // A named pipe is never read: it would wait for a writer.
    const bool pipe = change == u"bench fifo"_s;
    if (!pipe)
        QCOMPARE(benchRows(directory.path()).size(), logged ? 1 : 0);
    if (!why.isEmpty())
        QVERIFY2(record.contains(u"[This run is not in the bench log: "_s + why.replace(u"{log}"_s, benchLog(directory.path())) + u"]\n"_s),
                 qPrintable(record));
    if (pipe)
        QVERIFY(!QFileInfo(benchLog(directory.path())).isFile());
}

void TestConsoleMain::benchLogHeldByAReaderHoldsNothingUp_data()
{
    QTest::addColumn<bool>("askedToEnd");
    QTest::newRow("the lock is given up") << false;
    QTest::newRow("SIGTERM while the lock is waited for") << true;
}

// A program that reads the bench log may hold it locked for as long as it likes: the relay waits
// for the lock a bounded time, then ends, its record saying why the run is not in the log, after a
// verdict that stays the tool's. Asked to end while it waits, it ends at once.
void TestConsoleMain::benchLogHeldByAReaderHoldsNothingUp()
{
    QFETCH(bool, askedToEnd);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    QVERIFY(QDir().mkpath(recordFolder(directory.path())));
    QVERIFY(writeFile(benchLog(directory.path()), {}));
    // As `flock -s bench.csv sleep 20` does: a shared lock, held by another open file.
    const int reader = ::open(QFile::encodeName(benchLog(directory.path())).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(reader >= 0);
    QCOMPARE(::flock(reader, LOCK_SH), 0);
    const QString tool = directory.filePath(u"stm32flash"_s);
    QVERIFY(writeShellScript(tool, writtenOutput));

    QProcess console;
    QElapsedTimer clock;
    startWithoutDisplay(console, directory.path(), tool, {u"-w"_s, u"app.bin"_s, u"/dev/ttyQuellartNone"_s});
    clock.start();
    QVERIFY(console.waitForStarted());
    const auto record = [&directory] { return onlyRecord(directory.path()); };
    QString why;
    if (askedToEnd) {
        // Its end is in the record before the log's lock is waited for.
        QTRY_VERIFY_WITH_TIMEOUT(record().contains(u"\nEnded: "_s), 10000);
        clock.restart();
        QCOMPARE(::kill(pid_t(console.processId()), SIGTERM), 0);
        why = u"the console was asked to end while another program held the bench log %1 locked"_s;
    } else {
        why = u"another program held the bench log %1 locked for 2 s"_s;
    }
    QVERIFY(console.waitForFinished(10000));
    const qint64 took = clock.elapsed();
    ::close(reader);
    QVERIFY2(took < (askedToEnd ? 1000 : 3500), QByteArray::number(took).constData());
    QCOMPARE(console.exitStatus(), askedToEnd ? QProcess::CrashExit : QProcess::NormalExit);
    QCOMPARE(outcomeLine(record()), u"Outcome: written (exit status 0)"_s);
    QVERIFY2(record().contains(u"[This run is not in the bench log: "_s + why.arg(benchLog(directory.path())) + u"]\n"_s),
             qPrintable(record()));
    QCOMPARE(readFile(benchLog(directory.path())), QByteArray());
}

// Under a file-size limit that the bench log has already reached, a verified write stays written:
// the relay is not killed by SIGXFSZ, and the record says why the run is not in the log.
void TestConsoleMain::fileSizeLimitCostsTheRunNothing()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    QVERIFY(QDir().mkpath(recordFolder(directory.path())));
    const QByteArray full(3000, 'x');
    QVERIFY(writeFile(benchLog(directory.path()), full));
    const QString tool = directory.filePath(u"stm32flash"_s);
    QVERIFY(writeShellScript(tool, writtenOutput));

    QProcess console;
    // As `ulimit -f 2` in the shell that starts it, with SIGXFSZ as the shell leaves it.
    console.setChildProcessModifier([] {
        const rlimit limit{2048, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        signal(SIGXFSZ, SIG_DFL);
    });
    startWithoutDisplay(console, directory.path(), tool, {u"-w"_s, u"app.bin"_s, u"/dev/ttyQuellartNone"_s});
    QVERIFY(console.waitForFinished(20000));
    QCOMPARE(console.exitStatus(), QProcess::NormalExit);
    QCOMPARE(console.exitCode(), 0);
    const QString record = onlyRecord(directory.path());
    QCOMPARE(outcomeLine(record), u"Outcome: written (exit status 0)"_s);
    QVERIFY2(record.contains(u"[This run is not in the bench log: cannot write to the bench log %1: File too large]\n"_s
                                 .arg(benchLog(directory.path()))),
             qPrintable(record));
    QCOMPARE(readFile(benchLog(directory.path())), full);
}

// A console killed in the middle of a write leaves a record that says the run was cut, and no
// line. The next console to end a run writes that line, result "cut", from what the record holds,
// and marks the record, so that no later console writes it again. A record whose console still
// runs is left alone.
// A station without a broker still shows its boards in its own line view: the relay writes each
// port's state into the runtime line folder, as the run goes and at its end.
void TestConsoleMain::portStateWrittenWithoutABroker()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString runtime = directory.filePath(u"runtime"_s);
    QVERIFY(QDir().mkdir(runtime));
    QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString go = directory.filePath(u"go"_s);
    const QString tool = directory.filePath(u"stm32flash"_s);
    QVERIFY(writeShellScript(tool, "printf 'Device ID    : 0x0410 (STM32F10xxx Medium-density)\\r\\nWrite to memory\\r\\n'\n"
                                   "printf 'Wrote and verified address 0x08000400 (5.12%%)\\r\\n'\n"
                                   "while [ ! -e '" + QFile::encodeName(go) + "' ]; do /bin/sleep 0.05; done\n"
                                   + writtenOutput));
    QProcessEnvironment environment = this->environment(directory.path());
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    environment.insert(u"DISPLAY"_s, u":nonexistent"_s);
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtime);
    environment.insert(u"QUELLART_STATION_FILE"_s, directory.filePath(u"no-station.conf"_s));
    QProcess console;
    console.setProcessEnvironment(environment);
    console.start(QStringLiteral(QUELLART_CONSOLE), {tool, u"-w"_s, u"app.bin"_s, u"/dev/ttyQuellartAlone"_s});

    const QString portFile = runtime + u"/quellart-line/ports/ttyQuellartAlone"_s;
    QTRY_COMPARE_WITH_TIMEOUT(readTextFile(portFile),
                              uR"({"schema":1,"port":"/dev/ttyQuellartAlone","state":"writing","percent":5})"_s, 10000);
    QVERIFY(writeFile(go, {}));
    QVERIFY(console.waitForFinished(20000));
    QCOMPARE(readTextFile(portFile),
             uR"({"schema":1,"port":"/dev/ttyQuellartAlone","state":"done","result":"written","run_id":""})"_s);
    // No broker: nothing waits to be sent.
    QVERIFY(!QFileInfo::exists(directory.filePath(u"quellart/outbox"_s)));
}

void TestConsoleMain::killedConsoleLeavesACutLine()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString go = directory.filePath(u"go"_s);
    const QString slowTool = directory.filePath(u"slow/stm32flash"_s);
    QVERIFY(QDir().mkpath(directory.filePath(u"slow"_s)));
    QVERIFY(writeShellScript(slowTool, "printf 'Device ID    : 0x0410 (STM32F10xxx Medium-density)\\r\\nWrite to memory\\r\\n'\n"
                                       "printf 'Wrote and verified address 0x08000400 (5.12%%)\\r\\n'\n"
                                       "while [ ! -e '" + QFile::encodeName(go) + "' ]; do /bin/sleep 0.05; done\n"));
    const QString tool = directory.filePath(u"stm32flash"_s);
    QVERIFY(writeShellScript(tool, writtenOutput));
    const QStringList arguments{u"-w"_s, u"cut.bin"_s, u"/dev/ttyQuellartCut"_s};

    // Killed in the middle of its write.
    QProcess killed;
    startWithoutDisplay(killed, directory.path(), slowTool, arguments);
    QTRY_VERIFY_WITH_TIMEOUT(onlyRecord(directory.path()).contains(u"(5.12%)"_s), 10000);
    const QString cutName = recordNames(directory.path()).constFirst();
    QCOMPARE(::kill(pid_t(killed.processId()), SIGKILL), 0);
    QVERIFY(killed.waitForFinished(10000));
    // Still running while the next console ends its run.
    QProcess running;
    startWithoutDisplay(running, directory.path(), slowTool, arguments);
    QTRY_COMPARE_WITH_TIMEOUT(recordNames(directory.path()).size(), 2, 10000);
    const QString runningName = recordNames(directory.path()).constLast();
    QTRY_VERIFY_WITH_TIMEOUT(readTextFile(recordFolder(directory.path()) + u'/' + runningName).contains(u"Write to memory"_s), 10000);

    QVERIFY(runToEnd(directory.path(), {tool, u"-w"_s, u"app.bin"_s, u"/dev/ttyQuellartNone"_s}));
    QVERIFY(runToEnd(directory.path(), {tool, u"-w"_s, u"app.bin"_s, u"/dev/ttyQuellartNone"_s}));
    QVERIFY(writeFile(go, {}));
    QVERIFY(running.waitForFinished(10000));

    const QList<QHash<QString, QString>> rows = benchRows(directory.path());
    QList<QHash<QString, QString>> cut;
    for (const QHash<QString, QString> &row : rows)
        if (row.value(u"result"_s) == u"cut"_s)
            cut.append(row);
    QCOMPARE(rows.size(), 4);
    QCOMPARE(cut.size(), 1);
    const QHash<QString, QString> &line = cut.constFirst();
    const QString cutPath = recordFolder(directory.path()) + u'/' + cutName;
    QCOMPARE(line.value(u"record"_s), cutPath);
    QCOMPARE(line.value(u"port"_s), u"/dev/ttyQuellartCut"_s);
    QCOMPARE(line.value(u"firmware"_s), u"cut.bin"_s);
    QCOMPARE(line.value(u"device ID"_s), u"0x0410"_s);
    QCOMPARE(line.value(u"bytes written"_s), u"1024"_s);
    QCOMPARE(line.value(u"failure"_s), u"the console ended before the run did"_s);
    QCOMPARE(line.value(u"cause"_s), u"cut"_s);
    QVERIFY2(QDateTime::fromString(line.value(u"started"_s), Qt::ISODate).isValid(), qPrintable(line.value(u"started"_s)));
    QCOMPARE(outcomeLine(readTextFile(cutPath)), u"Outcome: cut: the console ended before the run did; a later console logged it"_s);
    // The run that still went on when the others ended has its own line, not a cut one.
    const QString runningPath = recordFolder(directory.path()) + u'/' + runningName;
    QCOMPARE(outcomeLine(readTextFile(runningPath)), u"Outcome: failed (exit status 0)"_s);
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
    QCOMPARE(benchRows(tool.directory()).value(0).value(u"cause"_s), u"oversize"_s);
}

// A stand-in for the window, beside a copy of the relay: it says that it has started, waits for the
// run's end, then sends what it is given. The relay ends the connection to it, says why in the
// record, and starts nothing more.
void TestConsoleMain::windowThatAsksForWhatIsNotOfferedIsLetGo_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QString>("why");

    QTest::newRow("a run that reads the flash into a file")
        << relayMessage('R', QByteArray("-r\0/tmp/x\0", 10))
        << QStringLiteral("a run with arguments it does not offer: -r /tmp/x");
    QTest::newRow("a note longer than notes may be, full of again-requests")
        << relayMessage('K', QByteArray(600, 'A')) << QStringLiteral("a note of 600 bytes, more than the 512 it may have");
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
