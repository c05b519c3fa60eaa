#include "faketool.h"
#include "shellscript.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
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
                               QStringLiteral("tcp")});
        m_server.setStandardErrorFile(QProcess::nullDevice());
        m_server.start();
        if (m_server.waitForReadyRead(10000))
            m_display = u':' + QString::fromLatin1(m_server.readLine().trimmed());
    }
    ~PrivateXServer() { kill(); }

    QString display() const { return m_display; }
    void kill()
    {
        m_server.kill();
        m_server.waitForFinished();
    }

private:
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
    void toolStartsBeforeQtIsLoaded();
    void toolRunsWhenNoWindowCanOpen();
    void losingTheDisplayKeepsTheWriteAndItsOutcome();

private:
    QProcessEnvironment environment(const QString &stateDirectory) const;
};

QProcessEnvironment TestConsoleMain::environment(const QString &stateDirectory) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUELLART_CONSOLE_EXIT_WHEN_DONE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), stateDirectory);
    return environment;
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
    const QString parentMaps = readAll(report);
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
    QProcessEnvironment environment = this->environment(directory.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":nonexistent"));
    console.setProcessEnvironment(environment);
    console.start(QStringLiteral(QUELLART_CONSOLE), {tool});
    QVERIFY(console.waitForFinished(20000));
    QTRY_COMPARE_WITH_TIMEOUT(readAll(done), QStringLiteral("written\n"), 5000);
}

// The X server goes away while the tool runs: the tool runs to its end, and how it ended is kept
// in the state folder.
void TestConsoleMain::losingTheDisplayKeepsTheWriteAndItsOutcome()
{
    PrivateXServer server;
    if (server.display().isEmpty())
        QSKIP("Xvfb is not available");
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString tool = directory.filePath(QStringLiteral("stm32flash"));
    const QString started = directory.filePath(QStringLiteral("started"));
    const QString done = directory.filePath(QStringLiteral("done"));
    QVERIFY(writeShellScript(tool, QStringLiteral("echo 'Write to memory'\n"
                                                  ": > '%1'\n"
                                                  "/bin/sleep 1.5\n"
                                                  "i=0\n"
                                                  "while [ $i -lt 200 ]; do echo \"Wrote block $i\"; i=$((i+1)); done\n"
                                                  "echo written > '%2'\n"
                                                  "exit 3\n")
                                       .arg(started, done)
                                       .toUtf8()));

    QProcess console;
    QProcessEnvironment environment = this->environment(directory.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), server.display());
    console.setProcessEnvironment(environment);
    console.start(QStringLiteral(QUELLART_CONSOLE), {tool, QStringLiteral("-w"), QStringLiteral("app.bin")});
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(started), 10000);
    QTest::qWait(500);
    server.kill();

    QTRY_COMPARE_WITH_TIMEOUT(readAll(done), QStringLiteral("written\n"), 10000);
    // It may well have ended already, and waitForFinished() would call that a failure.
    QTRY_COMPARE_WITH_TIMEOUT(console.state(), QProcess::NotRunning, 10000);
    QDirIterator logs(directory.filePath(QStringLiteral("quellart")), {QStringLiteral("*.log")}, QDir::Files,
                      QDirIterator::Subdirectories);
    QVERIFY2(logs.hasNext(), "no record of the run");
    const QString log = readAll(logs.next());
    QVERIFY2(log.contains(tool + QStringLiteral(" -w app.bin")), qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral("Wrote block 199")), qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral("exit status 3")), qPrintable(log));
}

QTEST_GUILESS_MAIN(TestConsoleMain)
#include "test_consolemain.moc"
