#include "programspawn.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool noChildLeft()
{
    return waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD;
}

// One "Name: value" line of what the program wrote, its value.
QByteArray field(const QByteArray &report, const QByteArray &name)
{
    for (const QByteArray &line : report.split('\n')) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed();
    }
    return {};
}

bool hasSignal(const QByteArray &hexMask, int signalNumber)
{
    return (hexMask.toULongLong(nullptr, 16) & 1ULL << (signalNumber - 1)) != 0;
}

} // namespace

class TestProgramSpawn : public QObject
{
    Q_OBJECT
private slots:
    void startsAsAsked();
    void failedStartSaysWhyAndLeavesNoChild_data();
    void failedStartSaysWhyAndLeavesNoChild();
};

// Streams on the null device, a session of its own, a descriptor handed over at the number asked,
// the signals named back at their default action; blocked signals stay blocked and other ignored
// ones ignored, as after a fork.
void TestProgramSpawn::startsAsAsked()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    QFile report(directory.filePath(QStringLiteral("report")));
    QVERIFY(report.open(QIODevice::WriteOnly));

    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR2);
    sigset_t mask;
    QCOMPARE(sigprocmask(SIG_BLOCK, &blocked, &mask), 0);
    const auto savedHangup = signal(SIGHUP, SIG_IGN);
    const auto savedPipe = signal(SIGPIPE, SIG_IGN);

    char shell[] = "/bin/sh";
    char command[] = "-c";
    char script[] = "for fd in 0 1 2; do echo \"fd$fd: $(readlink /proc/$$/fd/$fd)\" >&7; done;"
                    " echo \"session: $(cut -d' ' -f6 /proc/$$/stat)\" >&7; grep ^Sig /proc/$$/status >&7";
    char *const argv[] = {shell, command, script, nullptr};
    char *const environment[] = {nullptr};
    processstart::ProgramSpawn spawn;
    spawn.path = shell;
    spawn.argv = argv;
    spawn.environment = environment;
    spawn.streamsOnNullDevice = true;
    spawn.newSession = true;
    spawn.handedOver = {{report.handle(), 7}};
    spawn.signalsAtDefault = {SIGPIPE};
    const processstart::StartedProgram started = processstart::spawnProgram(spawn);
    signal(SIGPIPE, savedPipe);
    signal(SIGHUP, savedHangup);
    sigprocmask(SIG_SETMASK, &mask, nullptr);
    report.close();

    QCOMPARE(started.error, 0);
    int status = 0;
    QCOMPARE(waitpid(started.pid, &status, 0), started.pid);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QVERIFY(report.open(QIODevice::ReadOnly));
    const QByteArray written = report.readAll();
    for (const char *stream : {"fd0", "fd1", "fd2"})
        QCOMPARE(field(written, stream), QByteArray("/dev/null"));
    QCOMPARE(field(written, "session"), QByteArray::number(started.pid));
    QVERIFY(hasSignal(field(written, "SigBlk"), SIGUSR2));
    QVERIFY(hasSignal(field(written, "SigIgn"), SIGHUP));
    QVERIFY(!hasSignal(field(written, "SigIgn"), SIGPIPE));
}

void TestProgramSpawn::failedStartSaysWhyAndLeavesNoChild_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("error");
    QTest::newRow("no such program") << false << ENOENT;
    QTest::newRow("not executable") << true << EACCES;
}

void TestProgramSpawn::failedStartSaysWhyAndLeavesNoChild()
{
    QFETCH(bool, exists);
    QFETCH(int, error);
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString path = directory.filePath(QStringLiteral("quellart-console"));
    if (exists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QByteArray program = QFile::encodeName(path);
    char *const argv[] = {program.data(), nullptr};
    char *const environment[] = {nullptr};
    processstart::ProgramSpawn spawn;
    spawn.path = program.constData();
    spawn.argv = argv;
    spawn.environment = environment;
    const processstart::StartedProgram started = processstart::spawnProgram(spawn);
    QCOMPARE(started.error, error);
    QCOMPARE(started.pid, pid_t(-1));
    QVERIFY(noChildLeft());
}

QTEST_GUILESS_MAIN(TestProgramSpawn)
#include "test_programspawn.moc"
