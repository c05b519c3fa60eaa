/*
 * Starts real programs through spawnProgram and checks the state they find themselves in, or the
 * error that comes back when the start fails. For a start that succeeds, reportOf hands the child
 * an open file, waits for its end and returns what it wrote; field and hasSignal then pick values
 * out of that text. The signal test changes the state of the test process itself, so it puts mask
 * and actions back before its first check. The failing starts also look for children left
 * unreaped.
 */
#include "programspawn.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// With WNOHANG, waitpid gives 0 while a child still runs and a pid for one that has ended but was
// not reaped. Just -1 with ECHILD means that there is no child of either kind.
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
    // Signal n is bit n-1 of the mask: SIGPIPE, 13, is bit 12, so a mask of 1000 in hex contains
    // it. The shift binds tighter than the &.
    return (hexMask.toULongLong(nullptr, 16) & 1ULL << (signalNumber - 1)) != 0;
}


// What a spawned program wrote to the report it was handed, once it ended well; empty otherwise.
QByteArray reportOf(processstart::ProgramSpawn spawn, QFile &report, int reportAt)
{
    // The spawn came by value, so this entry stays out of the caller's copy; its path and argument
    // pointers still refer to the caller's arrays.
    spawn.handedOver.push_back({report.handle(), reportAt});
    const processstart::StartedProgram started = processstart::spawnProgram(spawn);
    // Closed after the start, as the child needs the handle, and opened again below to read from
    // the beginning.
    report.close();
    int status = 0;
    // The order matters: pid is waited for just when the start succeeded, and the file is read
    // after the child has ended, when its output is complete.
    if (started.error != 0 || waitpid(started.pid, &status, 0) != started.pid || !WIFEXITED(status)
        || WEXITSTATUS(status) != 0 || !report.open(QIODevice::ReadOnly))
        return {};
    return report.readAll();
}

} // namespace

class TestProgramSpawn : public QObject
{
    Q_OBJECT
private slots:
    void streamsOnTheNullDeviceInASessionOfItsOwn();
    void signalsAsAfterAForkButThoseAskedAtDefault();
    void failedStartSaysWhyAndLeavesNoChild_data();
    void failedStartSaysWhyAndLeavesNoChild();
};

// A descriptor handed over at the number asked, beside the streams on the null device.
void TestProgramSpawn::streamsOnTheNullDeviceInASessionOfItsOwn()
{
    QTemporaryDir directory;
    QFile report(directory.filePath(QStringLiteral("report")));
    QVERIFY(report.open(QIODevice::WriteOnly));
    char shell[] = "/bin/sh";
    char command[] = "-c";
    // $$ is the shell's own pid even inside $(...), so readlink and cut look at the shell's
    // entries in /proc and not at their own. Field 6 of stat is the session id.
    char script[] = "for fd in 0 1 2; do echo \"fd$fd: $(readlink /proc/$$/fd/$fd)\" >&7; done;"
                    " echo \"session: $(cut -d' ' -f6 /proc/$$/stat) of $$\" >&7";
    char *const argv[] = {shell, command, script, nullptr};
    char *const environment[] = {nullptr};
    processstart::ProgramSpawn spawn;
    spawn.path = shell;
    spawn.argv = argv;
    spawn.environment = environment;
    spawn.streamsOnNullDevice = true;
    spawn.newSession = true;
    const QByteArray written = reportOf(spawn, report, 7);
    for (const char *stream : {"fd0", "fd1", "fd2"})
        QCOMPARE(field(written, stream), QByteArray("/dev/null"));
    // "session: 812 of 812" splits into "812", "of" and "812". A process that leads its own
    // session has a session id equal to its pid.
    const QList<QByteArray> session = field(written, "session").split(' ');
    QCOMPARE(session.size(), 3);
    QCOMPARE(session.at(0), session.at(2));
}

// Blocked signals stay blocked and ignored ones ignored, as after a fork, but for those asked back
// at their default action. Read by the program itself: a shell would change its own mask.
void TestProgramSpawn::signalsAsAfterAForkButThoseAskedAtDefault()
{
    QTemporaryDir directory;
    QFile report(directory.filePath(QStringLiteral("report")));
    QVERIFY(report.open(QIODevice::WriteOnly));
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR2);
    sigset_t mask;
    QCOMPARE(sigprocmask(SIG_BLOCK, &blocked, &mask), 0);
    // Both signals are ignored here and SIGPIPE alone is asked back, so SIGHUP shows that the
    // other actions are left as they were.
    const auto savedHangup = signal(SIGHUP, SIG_IGN);
    const auto savedPipe = signal(SIGPIPE, SIG_IGN);

    char grep[] = "/bin/grep";
    char pattern[] = "^Sig";
    char status[] = "/proc/self/status";
    char *const argv[] = {grep, pattern, status, nullptr};
    char *const environment[] = {nullptr};
    processstart::ProgramSpawn spawn;
    spawn.path = grep;
    spawn.argv = argv;
    spawn.environment = environment;
    spawn.signalsAtDefault = {SIGPIPE};
    const QByteArray written = reportOf(spawn, report, STDOUT_FILENO);
    // Restored before the checks, because a failing QVERIFY returns from the function at once and
    // would leave the later tests with these settings.
    signal(SIGPIPE, savedPipe);
    signal(SIGHUP, savedHangup);
    sigprocmask(SIG_SETMASK, &mask, nullptr);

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
    // The file is created without execute permission, which execve answers with EACCES, for root
    // as well. With no file the answer is ENOENT.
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
    // A child that was forked and then failed to execute would remain as a zombie until waited
    // for, so spawnProgram must have reaped it before returning.
    QVERIFY(noChildLeft());
}

QTEST_GUILESS_MAIN(TestProgramSpawn)
#include "test_programspawn.moc"
