/*
 * Checks the start of child processes at two levels: startOnTerminal, which gives a program a
 * terminal of its own, and startChild, which runs a given function in the child up to its exec.
 * The children are small system programs or scripts that report on themselves, and the tests
 * compare that with what the parent set up. Each started child is waited for, since noChildLeft()
 * looks at all children of the test process and one left by an earlier test would fail it.
 */
#include "childstart.h"
#include "environmentguard.h"
#include "toolterminal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Of the type that a signal handler may write. As the child shares the parent's memory until its
// exec, a handler run in either of them would show here.
volatile sig_atomic_t handlerRan = 0;

extern "C" void noteSignal(int)
{
    handlerRan = 1;
}

// Everything the tool writes to its terminal, up to its end.
QByteArray readToEnd(int terminal)
{
    QByteArray output;
    char buffer[4096];
    ssize_t got;
    // An interrupted read is tried again and adds nothing. On Linux, reading a terminal whose
    // other side is closed fails with EIO, so the end of output arrives as an error and not as 0.
    while ((got = read(terminal, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
        output.append(buffer, got > 0 ? got : 0);
    return output;
}

// A signal set as /proc/PID/status shows it: bit n-1 for signal n.
qulonglong bitsOf(const sigset_t &set)
{
    qulonglong bits = 0;
    // Signal 1, SIGHUP, gives 0x1 and signal 15, SIGTERM, gives 0x4000. Comparing with 1 also
    // leaves out the -1 that sigismember returns for a number it rejects.
    for (int signalNumber = 1; signalNumber <= 64; ++signalNumber)
        if (sigismember(&set, signalNumber) == 1)
            bits |= 1ULL << (signalNumber - 1);
    return bits;
}

bool noChildLeft()
{
    // With WNOHANG a running child gives 0 and an ended one its pid; only when there is no child
    // at all does the call fail with ECHILD.
    return waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD;
}

} // namespace

// How the relay starts the tool: in the relay's memory until the exec.
class TestChildStart : public QObject
{
    Q_OBJECT
private slots:
    void toolOwnsItsTerminal();
    void failedStartSaysWhyAndLeavesNoChild_data();
    void failedStartSaysWhyAndLeavesNoChild();
    void bareNameIsLookedUpOnThePath_data();
    void bareNameIsLookedUpOnThePath();
    void childRunsNoneOfTheRelaysHandlers();
    void childKeepsTheRelaysMaskAndIgnoredSignals();
};

// A session of its own, in the foreground of the terminal that controls it, reading from nothing.
void TestChildStart::toolOwnsItsTerminal()
{
    char shell[] = "/bin/sh";
    char command[] = "-c";
    // Here $$ is the shell's pid, so cat and readlink report on the shell that was started and not
    // on themselves.
    char script[] = "cat /proc/$$/stat; readlink /proc/$$/fd/0";
    char *const argv[] = {shell, command, script, nullptr};
    const relay::ToolTerminal tool = relay::startOnTerminal(argv);
    QCOMPARE(tool.error, 0);
    QVERIFY(tool.pid > 0 && tool.terminal >= 0);
    // The output is read to its end before waiting; a child blocked on a full terminal would
    // otherwise never exit.
    const QList<QByteArray> lines = readToEnd(tool.terminal).split('\n');
    close(tool.terminal);
    int status = 0;
    QCOMPARE(waitpid(tool.pid, &status, 0), tool.pid);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    QVERIFY2(lines.size() >= 2, lines.join('|').constData());
    // pid (comm) state ppid pgrp session tty_nr tpgid
    const QList<QByteArray> stat = lines.at(0).mid(lines.at(0).lastIndexOf(')') + 2).split(' ');
    // The split starts after the last ')', since the name in brackets may itself hold spaces.
    // Index 0 is thus the state, 2 the process group, 3 the session, 4 the terminal and 5 its
    // foreground group.
    QVERIFY(stat.size() > 5);
    const QByteArray pid = QByteArray::number(tool.pid);
    QCOMPARE(stat.at(2), pid);
    QCOMPARE(stat.at(3), pid);
    // A process without a controlling terminal shows 0 here.
    QVERIFY(stat.at(4).toInt() != 0);
    QCOMPARE(stat.at(5), pid);
    // The terminal turns each newline into "\r\n", so the carriage return has to be trimmed.
    QCOMPARE(lines.at(1).trimmed(), QByteArray("/dev/null"));
}

void TestChildStart::failedStartSaysWhyAndLeavesNoChild_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("error");
    QTest::newRow("no such program") << false << ENOENT;
    QTest::newRow("not executable") << true << EACCES;
}

void TestChildStart::failedStartSaysWhyAndLeavesNoChild()
{
    QFETCH(bool, exists);
    QFETCH(int, error);
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString path = directory.filePath(QStringLiteral("stm32flash"));
    // A file created this way has no execute permission, which makes the exec fail with EACCES
    // instead of ENOENT.
    if (exists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QByteArray program = QFile::encodeName(path);
    char *const argv[] = {program.data(), nullptr};
    const relay::ToolTerminal tool = relay::startOnTerminal(argv);
    QCOMPARE(tool.error, error);
    // After a failed start there is no process to wait for and no descriptor to close.
    QCOMPARE(tool.pid, pid_t(-1));
    QCOMPARE(tool.terminal, -1);
    QVERIFY(noChildLeft());
}

void TestChildStart::bareNameIsLookedUpOnThePath_data()
{
    QTest::addColumn<QStringList>("onPath"); // per folder of PATH: "runs", "not executable" or "none"
    QTest::addColumn<int>("error");
    QTest::newRow("in the first folder") << QStringList{QStringLiteral("runs"), QStringLiteral("none")} << 0;
    QTest::newRow("after a folder where it cannot run")
        << QStringList{QStringLiteral("not executable"), QStringLiteral("runs")} << 0;
    // The refusal must outlast the folders that lack the file: EACCES says more than the ENOENT of
    // the others.
    QTest::newRow("only where it cannot run") << QStringList{QStringLiteral("none"), QStringLiteral("not executable")}
                                             << EACCES;
    QTest::newRow("nowhere") << QStringList{QStringLiteral("none"), QStringLiteral("none")} << ENOENT;
}

// As execvp finds it, though found before the child starts.
void TestChildStart::bareNameIsLookedUpOnThePath()
{
    QFETCH(QStringList, onPath);
    QFETCH(int, error);
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    QByteArrayList folders;
    for (qsizetype i = 0; i < onPath.size(); ++i) {
        const QString folder = directory.filePath(QString::number(i));
        QVERIFY(QDir().mkpath(folder));
        folders << QFile::encodeName(folder);
        if (onPath.at(i) == QLatin1String("none"))
            continue;
        QFile tool(folder + QStringLiteral("/fake-stm32flash"));
        QVERIFY(tool.open(QIODevice::WriteOnly) && tool.write("#!/bin/sh\necho ran\n") > 0);
        tool.close();
        if (onPath.at(i) == QLatin1String("runs"))
            QVERIFY(tool.setPermissions(tool.permissions() | QFileDevice::ExeOwner));
    }
    // The system folders follow the test's own, so in the row with the refused file the search
    // still has two folders to go through after it.
    const EnvironmentGuard path("PATH", folders.join(':') + ":/usr/bin:/bin");
    char name[] = "fake-stm32flash";
    char *const argv[] = {name, nullptr};
    const relay::ToolTerminal tool = relay::startOnTerminal(argv);
    QCOMPARE(tool.error, error);
    if (error != 0) {
        QCOMPARE(tool.pid, pid_t(-1));
        QVERIFY(noChildLeft());
        return;
    }
    QVERIFY(readToEnd(tool.terminal).contains("ran"));
    close(tool.terminal);
    int status = 0;
    QCOMPARE(waitpid(tool.pid, &status, 0), tool.pid);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A signal that reaches the child before its exec ends it as it would end the program; the handler
// the relay has for it does not run, in the child or in the relay.
void TestChildStart::childRunsNoneOfTheRelaysHandlers()
{
    struct sigaction handler = {};
    handler.sa_handler = noteSignal;
    sigemptyset(&handler.sa_mask);
    struct sigaction before = {};
    QCOMPARE(sigaction(SIGUSR1, &handler, &before), 0);
    handlerRan = 0;

    const relay::StartedChild child = relay::startChild(
        [](const void *) {
            // Raised before the exec, while a child started in shared memory could still reach the
            // parent's handler. If the signal did not end the child, /bin/true would exit with 0
            // and WIFSIGNALED below would fail.
            raise(SIGUSR1);
            execl("/bin/true", "true", static_cast<char *>(nullptr));
        },
        nullptr);
    int status = 0;
    const bool waited = child.pid > 0 && waitpid(child.pid, &status, 0) == child.pid;
    struct sigaction after = {};
    // The old handler is put back before the checks, because a failing check returns from the test
    // at once. The same call stores in after what was installed until now, to show that starting a
    // child left the parent's handler in place.
    sigaction(SIGUSR1, &before, &after);

    QCOMPARE(child.error, 0);
    QVERIFY(waited);
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), SIGUSR1);
    QCOMPARE(int(handlerRan), 0);
    QVERIFY(after.sa_handler == noteSignal);
}

// As after a fork: blocked signals stay blocked and ignored ones ignored, in the started program;
// the relay's own mask is as it was.
void TestChildStart::childKeepsTheRelaysMaskAndIgnoredSignals()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    QFile report(directory.filePath(QStringLiteral("status")));
    QVERIFY(report.open(QIODevice::WriteOnly));
    const int reportDescriptor = report.handle();

    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR2);
    sigset_t mask;
    QCOMPARE(sigprocmask(SIG_BLOCK, &blocked, &mask), 0);
    const auto savedHangup = signal(SIGHUP, SIG_IGN);

    const relay::StartedChild child = relay::startChild(
        [](const void *report) {
            // dup2 gives standard output a descriptor without the close-on-exec flag, so grep can
            // still write to the report after the exec.
            if (dup2(*static_cast<const int *>(report), STDOUT_FILENO) >= 0)
                execl("/bin/grep", "grep", "^Sig", "/proc/self/status", static_cast<char *>(nullptr));
        },
        &reportDescriptor);
    sigset_t maskAfter;
    // One call restores the mask and fetches the one in force, which is the mask as startChild
    // left it.
    sigprocmask(SIG_SETMASK, &mask, &maskAfter);
    signal(SIGHUP, savedHangup);
    report.close();

    QCOMPARE(child.error, 0);
    int status = 0;
    QCOMPARE(waitpid(child.pid, &status, 0), child.pid);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QVERIFY(sigismember(&maskAfter, SIGUSR2));
    // SIGTERM unblocked shows that startChild left no wider block behind; SIGUSR2 absent from the
    // earlier mask shows that this test was what blocked it.
    QVERIFY(!sigismember(&maskAfter, SIGTERM) && !sigismember(&mask, SIGUSR2));

    QVERIFY(report.open(QIODevice::ReadOnly));
    bool blockedSeen = false;
    bool ignoredSeen = false;
    for (const QByteArray &line : report.readAll().split('\n')) {
        // A line such as "SigIgn:", a tab and 16 hex digits becomes two fields once simplified()
        // has turned the tab into a space.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() != 2)
            continue;
        const qulonglong bits = fields.at(1).toULongLong(nullptr, 16);
        // The blocked set must match as a whole, but of the ignored set only SIGHUP's bit is
        // checked, since the test process may have inherited other ignored signals.
        if (fields.at(0) == "SigBlk:")
            blockedSeen = bits == bitsOf(maskAfter);
        else if (fields.at(0) == "SigIgn:")
            ignoredSeen = (bits & 1ULL << (SIGHUP - 1)) != 0;
    }
    QVERIFY(blockedSeen);
    QVERIFY(ignoredSeen);
}

QTEST_GUILESS_MAIN(TestChildStart)
#include "test_childstart.moc"
