/*
 * Checks the folder that the sender and its callers share at run time: how it is created and when
 * it is refused, the presence lock inside it, the sender and port state files, and the start of
 * the sender program. Tests that need the folder build a LineFolder on a temporary directory of
 * their own, pass it to the functions under test, and check both what those return and what lies
 * on disk. The lock tests rely on flock conflicts between separate opens of one file, and two
 * helpers fork a child to hold such a lock from another process.
 */
#include "linefolder.h"
#include "portstate.h"
#include "presence.h"
#include "runid.h"
#include "senderstart.h"
#include "senderstate.h"
#include "shellscript.h"
#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using lineoutbox::LineFolder;
using lineoutbox::PortState;
using lineoutbox::SenderProblem;
using lineoutbox::SenderState;

// With this registration addColumn and QFETCH can carry the type in a data row. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(PortState)
Q_DECLARE_METATYPE(SenderProblem)

namespace {

// A child process that holds a lock of the given kind on the file until it is killed.
pid_t holdLock(const QString &path, int operation)
{
    // Encoded before the fork, so that the child goes straight to its system calls.
    const QByteArray name = QFile::encodeName(path);
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        // The child opens the file itself, because a flock lock belongs to the open file
        // description: with a descriptor opened before the fork, the parent would share the lock
        // and it would outlive the child.
        const int file = open(name.constData(), O_RDWR | O_CREAT, 0600);
        // A failed open gives -1, flock fails on that, and the parent reads '0'.
        const char done = flock(file, operation) == 0 ? '1' : '0';
        (void)!write(ready[1], &done, 1);
        // Sleeps with the lock held until a signal comes. _exit would then leave without the exit
        // handlers inherited from the test process.
        pause();
        _exit(0);
    }
    // The parent gives up its own write end before it reads. Otherwise a child that died without
    // writing would leave the read waiting for ever, instead of ending it with done still '0'.
    close(ready[1]);
    char done = '0';
    (void)!read(ready[0], &done, 1);
    close(ready[0]);
    // After a failed fork child is -1, and kill with that pid would signal every process the user
    // may signal. That case skips the block and returns the same -1 below.
    if (done != '1' && child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return -1;
    }
    return child;
}

// Ends a child made by holdLock: the kernel drops the flock lock as the killed process's
// descriptors close, and waitpid reaps it. The pid must be a positive one, so the result of
// holdLock has to be checked first.
void endHolder(pid_t holder)
{
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
}

} // namespace

// QTest runs the private slots as tests. A slot whose name ends in _data fills the table for the
// test of the same name, which then runs once per row. A failed QVERIFY or QCOMPARE returns from
// the slot at once, so later steps can count on the earlier checks.
class TestLineFolder : public QObject
{
    Q_OBJECT

private slots:
    void madeForThisUserAlone()
    {
        QTemporaryDir runtime;
        const LineFolder folder(runtime.path().toStdString());
        QVERIFY2(folder.descriptor() >= 0 && folder.portsDescriptor() >= 0, folder.problem().c_str());
        QCOMPARE(QString::fromStdString(folder.path()), runtime.path() + QStringLiteral("/quellart-line"));
        QCOMPARE(QString::fromStdString(folder.runtimeFolder()), runtime.path());
        for (const QString &made : {runtime.path() + QStringLiteral("/quellart-line"), runtime.path() + QStringLiteral("/quellart-line/ports")}) {
            struct stat status = {};
            QCOMPARE(stat(QFile::encodeName(made).constData(), &status), 0);
            // The mask keeps the set-id and sticky bits as well, so the mode must be 0700 exactly:
            // 0750 or 01700 would fail.
            QCOMPARE(status.st_mode & 07777, mode_t(0700));
        }
    }

    void notOurOwnRefused_data()
    {
        // Each row spoils one thing, so that a refusal can be put down to it.
        QTest::addColumn<QString>("how");
        QTest::newRow("a link in its place") << QStringLiteral("link");
        QTest::newRow("writable by others") << QStringLiteral("others");
        QTest::newRow("its ports a link") << QStringLiteral("ports");
    }
    void notOurOwnRefused()
    {
        QFETCH(QString, how);
        QTemporaryDir runtime;
        const QString path = runtime.path() + QStringLiteral("/quellart-line");
        const QString elsewhere = runtime.path() + QStringLiteral("/elsewhere");
        QVERIFY(QDir().mkpath(elsewhere));
        if (how == u"link") {
            QVERIFY(QFile::link(elsewhere, path));
        } else if (how == u"others") {
            QVERIFY(QDir().mkpath(path));
            // The mode from mkpath depends on the umask, so chmod sets it outright. 0703 gives
            // others write and search permission and the group nothing.
            QCOMPARE(chmod(QFile::encodeName(path).constData(), 0703), 0);
        } else {
            QVERIFY(QDir().mkpath(path));
            // The outer folder gets the mode of a good one, which leaves the link at ports as the
            // one thing to refuse.
            QCOMPARE(chmod(QFile::encodeName(path).constData(), 0700), 0);
            QVERIFY(QFile::link(elsewhere, path + QStringLiteral("/ports")));
        }
        const LineFolder folder(runtime.path().toStdString());
        // A fault in ports alone still leaves both descriptors at -1: the folder is taken whole or
        // not at all.
        QCOMPARE(folder.descriptor(), -1);
        QCOMPARE(folder.portsDescriptor(), -1);
        QVERIFY(!folder.problem().empty());
        // The writers return a problem text that is empty on success, so on a refused folder it
        // must not be empty.
        QVERIFY(!lineoutbox::writeSenderState(folder, SenderState{true, 1, SenderProblem::None}).empty());
        QVERIFY(!lineoutbox::writePortState(folder, "/dev/ttyUSB0", PortState()).empty());
        QCOMPARE(folder.openLockFile(LineFolder::presenceLockName), -1);
        QVERIFY(!lineoutbox::Presence(folder).held());
        // A write that followed one of the links would have landed here, hidden temporary files
        // included.
        QVERIFY(QDir(elsewhere).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }

    // A link in a lock's place would have the lock taken on any file of the user's.
    void lockFileNotOurOwnRefused_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("a link") << QStringLiteral("link");
        QTest::newRow("writable by others") << QStringLiteral("others");
    }
    void lockFileNotOurOwnRefused()
    {
        QFETCH(QString, how);
        QTemporaryDir runtime;
        // Built before the lock file is spoilt, so the folder itself is good and the refusals
        // below come from the lock file.
        const LineFolder folder(runtime.path().toStdString());
        const QString lock = QString::fromStdString(folder.path()) + QStringLiteral("/present.lock");
        const QString target = runtime.path() + QStringLiteral("/target");
        QVERIFY(writeFile(target, "mine"));
        if (how == u"link") {
            QVERIFY(QFile::link(target, lock));
        } else {
            QVERIFY(writeFile(lock, ""));
            // 0606 leaves the owner's access as usual and adds read and write for others.
            QCOMPARE(chmod(QFile::encodeName(lock).constData(), 0606), 0);
        }
        QCOMPARE(folder.openLockFile(LineFolder::presenceLockName), -1);
        QVERIFY(!lineoutbox::Presence(folder).held());
        // The refusal must also leave the link's target as it was, neither emptied nor written to.
        QCOMPARE(readTextFile(target), QStringLiteral("mine"));
    }

    void presenceIsShared()
    {
        QTemporaryDir runtime;
        const LineFolder folder(runtime.path().toStdString());
        // Both must be held at once, which takes shared locks: two exclusive flock locks made
        // through separate opens conflict even within one process.
        const lineoutbox::Presence first(folder);
        const lineoutbox::Presence second(folder);
        QVERIFY(first.held());
        QVERIFY(second.held());
        // The sender, looking for anyone present, finds them.
        const int probe = folder.openLockFile(LineFolder::presenceLockName);
        // The probe is a further open of the same file, so its exclusive request conflicts with
        // the two shared locks. LOCK_NB makes it fail at once instead of waiting for them.
        QVERIFY(probe >= 0);
        QVERIFY(flock(probe, LOCK_EX | LOCK_NB) != 0);
        close(probe);
    }

    void presenceGoneWithItsObject()
    {
        QTemporaryDir runtime;
        const LineFolder folder(runtime.path().toStdString());
        {
            // The inner block ends the Presence while the LineFolder lives on, which shows that
            // the lock goes with the former and not with the folder.
            const lineoutbox::Presence present(folder);
            QVERIFY(present.held());
        }
        const int probe = folder.openLockFile(LineFolder::presenceLockName);
        QCOMPARE(flock(probe, LOCK_EX | LOCK_NB), 0);
        close(probe);
    }

    // The sender holds the lock exclusively only while it ends: a process waits that out, and gives
    // up once the wait is past all bound.
    void presenceWaitsForAnEndingSender_data()
    {
        // A positive holdMs is the time until the sender is killed. With -1 nobody ends it, so the
        // wait has to run out.
        QTest::addColumn<int>("holdMs");
        QTest::addColumn<bool>("held");
        QTest::newRow("the sender ends") << 300 << true;
        QTest::newRow("held past the wait") << -1 << false;
    }
    void presenceWaitsForAnEndingSender()
    {
        QFETCH(int, holdMs);
        QFETCH(bool, held);
        QTemporaryDir runtime;
        const LineFolder folder(runtime.path().toStdString());
        // This child plays the sender. No Presence has made the lock file yet, so the child's open
        // creates it.
        const pid_t sender = holdLock(QString::fromStdString(folder.path()) + QStringLiteral("/present.lock"), LOCK_EX);
        QVERIFY(sender > 0);
        if (holdMs > 0) {
            // This process is busy waiting inside Presence, so a second child does the killing: it
            // sleeps 300 * 1000 microseconds for the 300 ms row, and then SIGKILL frees the lock.
            const pid_t ender = fork();
            if (ender == 0) {
                usleep(useconds_t(holdMs) * 1000);
                kill(sender, SIGKILL);
                _exit(0);
            }
            const lineoutbox::Presence present(folder);
            QCOMPARE(present.held(), held);
            waitpid(ender, nullptr, 0);
        } else {
            const lineoutbox::Presence present(folder);
            QCOMPARE(present.held(), held);
        }
        // In the first row the sender is already dead but not yet reaped, so its pid cannot have
        // passed to another process and the second kill does no harm.
        endHolder(sender);
    }

    void senderStateRoundTrip_data()
    {
        QTest::addColumn<SenderProblem>("problem");
        QTest::addColumn<QString>("word");
        QTest::newRow("none") << SenderProblem::None << QStringLiteral("none");
        QTest::newRow("connecting") << SenderProblem::Connecting << QStringLiteral("connecting");
        QTest::newRow("unreachable") << SenderProblem::Unreachable << QStringLiteral("unreachable");
        QTest::newRow("credentials refused") << SenderProblem::CredentialsRefused << QStringLiteral("credentials-refused");
        QTest::newRow("certificate refused") << SenderProblem::CertificateRefused << QStringLiteral("certificate-refused");
        QTest::newRow("credentials unusable") << SenderProblem::CredentialsUnusable << QStringLiteral("credentials-unusable");
        QTest::newRow("station refused") << SenderProblem::StationRefused << QStringLiteral("station-refused");
    }
    void senderStateRoundTrip()
    {
        QFETCH(SenderProblem, problem);
        QFETCH(QString, word);
        // The word is handed over with its length, so nothing depends on a terminator behind it.
        QCOMPARE(QString::fromUtf8(lineoutbox::problemWord(problem).data(), qsizetype(lineoutbox::problemWord(problem).size())), word);
        QTemporaryDir runtime;
        const LineFolder folder(runtime.path().toStdString());
        // Before the first write there is no state to read, and that must show as no value rather
        // than as a default one.
        QVERIFY(!lineoutbox::readSenderState(folder));
        // Only the row for None counts as connected, so its file reads "connected yes", "since
        // 1766045000", "problem none". The other rows have "connected no" and their own word.
        const SenderState state{problem == SenderProblem::None, 1766045000, problem};
        QVERIFY(lineoutbox::writeSenderState(folder, state).empty());
        QCOMPARE(readTextFile(runtime.path() + QStringLiteral("/quellart-line/sender-state")),
                 QStringLiteral("connected %1\nsince 1766045000\nproblem %2\n").arg(state.connected ? u"yes" : u"no", word));
        QVERIFY(lineoutbox::readSenderState(folder) == state);
        // Replaced whole, with no temporary file left.
        const SenderState next{false, 1766045999, SenderProblem::Unreachable};
        QVERIFY(lineoutbox::writeSenderState(folder, next).empty());
        QVERIFY(lineoutbox::readSenderState(folder) == next);
        // QDir::Hidden is needed for the check, since a temporary file whose name starts with a
        // dot would otherwise go unseen.
        QCOMPARE(QDir(QString::fromStdString(folder.path())).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("sender-state")});
    }

    void senderStateNotOneRefused_data()
    {
        // Each row departs from the three-line form in one way: "1x" starts with a digit but is
        // not a number to its end, and the last row leaves out a whole line. Any such text must
        // give no state at all, not a partly filled one.
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("an unknown word") << QStringLiteral("connected no\nsince 1\nproblem bored\n");
        QTest::newRow("a number that is none") << QStringLiteral("connected no\nsince 1x\nproblem none\n");
        QTest::newRow("negative") << QStringLiteral("connected no\nsince -1\nproblem none\n");
        QTest::newRow("connected maybe") << QStringLiteral("connected maybe\nsince 1\nproblem none\n");
        QTest::newRow("no since") << QStringLiteral("connected no\nproblem none\n");
    }
    void senderStateNotOneRefused()
    {
        QFETCH(QString, text);
        QVERIFY(!lineoutbox::parseSenderState(text.toStdString()));
    }

    void portStateMessages_data()
    {
        QTest::addColumn<PortState>("state");
        QTest::addColumn<QString>("json");
        // The keys depend on the phase: idle has no extras, writing adds percent, and done adds
        // result and run_id.
        QTest::newRow("idle") << PortState() << QStringLiteral(R"({"schema":1,"port":"/dev/ttyUSB0","state":"idle"})");
        PortState writing;
        writing.phase = PortState::Phase::Writing;
        writing.percent = 42;
        QTest::newRow("writing") << writing << QStringLiteral(R"({"schema":1,"port":"/dev/ttyUSB0","state":"writing","percent":42})");
        PortState done;
        done.phase = PortState::Phase::Done;
        done.result = "written";
        done.runId = "0f8e2c4a-5b1d-4e7f-9a3c-6d2b8e1f0a47";
        QTest::newRow("done") << done
                              << QStringLiteral(R"({"schema":1,"port":"/dev/ttyUSB0","state":"done","result":"written",)"
                                                R"("run_id":"0f8e2c4a-5b1d-4e7f-9a3c-6d2b8e1f0a47"})");
    }
    void portStateMessages()
    {
        QFETCH(PortState, state);
        QFETCH(QString, json);
        QTemporaryDir runtime;
        const LineFolder folder(runtime.path().toStdString());
        // Compared as text, so the order of the keys and the lack of spaces count too.
        QCOMPARE(QString::fromStdString(lineoutbox::portStateMessage("/dev/ttyUSB0", state)), json);
        QVERIFY(lineoutbox::writePortState(folder, "/dev/ttyUSB0", state).empty());
        // Writing takes the device's path, while reading takes the name of its file, here the path
        // without "/dev/".
        QCOMPARE(QString::fromStdString(lineoutbox::readPortState(folder, "ttyUSB0").value_or("")), json);
    }

    void portFilesListedWithoutWritesInProgress()
    {
        QTemporaryDir runtime;
        const LineFolder folder(runtime.path().toStdString());
        PortState writing;
        writing.phase = PortState::Phase::Writing;
        writing.percent = 7;
        QVERIFY(lineoutbox::writePortState(folder, "/dev/ttyUSB1", writing).empty());
        QVERIFY(lineoutbox::writePortState(folder, "/dev/serial/by-id/usb-FTDI_x-if00", PortState()).empty());
        // The second write for ttyUSB1 replaces the first, so three writes leave two states, and
        // the one read back is idle rather than 7 percent.
        QVERIFY(lineoutbox::writePortState(folder, "/dev/ttyUSB1", PortState()).empty());
        // A relay killed in the middle of a write leaves its temporary file.
        QVERIFY(writeFile(runtime.path() + QStringLiteral("/quellart-line/ports/.ttyACM0.123.put"), "{\"sta"));
        const auto states = lineoutbox::readPortStates(folder);
        QCOMPARE(states.size(), std::size_t(2));
        // The slashes after "/dev/" have become underscores, so a by-id path still gives a single
        // file name. This entry comes first although ttyUSB1 was written first: the order is by
        // name.
        QCOMPARE(states[0].first, std::string("serial_by-id_usb-FTDI_x-if00"));
        QCOMPARE(states[1].first, std::string("ttyUSB1"));
        QCOMPARE(states[1].second, lineoutbox::portStateMessage("/dev/ttyUSB1", PortState()));
        // Asking for the temporary file by its own name must not get round the listing's rule.
        QVERIFY(!lineoutbox::readPortState(folder, ".ttyACM0.123.put"));
    }

    // The sender is started as its program and arguments, with the environment given, never
    // through a shell; the call returns once the program's first process has ended.
    void startsTheSenderBesideTheCaller()
    {
        QTemporaryDir programs;
        const QString said = programs.path() + QStringLiteral("/said");
        // The script stands in for the sender and writes each argument on a line of its own, then
        // the given variable. An argument split at its spaces would show as extra lines.
        QVERIFY(writeShellScript(programs.path() + u'/' + QLatin1String(lineoutbox::senderProgramName),
                                 "printf '%s\\n' \"$@\" \"$QUELLART_GIVEN\" > \"$SAID\"\n"));
        // Kept in a named variable because the environment array below holds a pointer into its
        // bytes until the call is done.
        const QByteArray saidVariable = "SAID=" + QFile::encodeName(said);
        char given[] = "QUELLART_GIVEN=yes";
        char *const environment[] = {const_cast<char *>(saidVariable.constData()), given, nullptr};
        QCOMPARE(lineoutbox::startSender(programs.path().toStdString(), "/run/user/1000 with a space", environment), 0);
        QCOMPARE(readTextFile(said), QStringLiteral("--detach\n/run/user/1000 with a space\nyes\n"));
        // A program that cannot be found is reported through the return value, as the errno code.
        QCOMPARE(lineoutbox::startSender((programs.path() + QStringLiteral("/missing")).toStdString(), "/run/user/1000", environment), ENOENT);
    }
};

// Supplies a main with no GUI application. The moc file is included because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestLineFolder)
#include "test_linefolder.moc"
