/*
 * Checks how a tool run is put together and started: where the console program is found, what
 * toolLaunch puts into a request, and what startDetached does with it. The tests of starting run
 * real scripts that note what they received in a file, and the test polls for that file because
 * the script runs detached. The notes are then compared with the expected arguments, environment,
 * streams or session. Environment guards must be in place before a snapshot is taken or a program
 * started.
 */
#include "environmentguard.h"
#include "environmentnote.h"
#include "faketool.h"
#include "launchrequest.h"
#include "runtimefolder.h"
#include "shellscript.h"
#include "toolparams.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

class TestLaunchRequest : public QObject
{
    Q_OBJECT
private slots:
    void findsConsole_data();
    void findsConsole();
    void composesRequest_data();
    void composesRequest();
    void portTextReachesToolAsLiteralWords_data();
    void portTextReachesToolAsLiteralWords();
    void environmentReachesOnlyTheStartedProgram();
    void usersOwnVariablesNeverReachTheConsole();
    void standardStreamsGoToNullDevice();
    void runsInSessionOfItsOwn();
    void leavesNoZombieOnceEnded();
    void reportsWhyProgramDidNotStart_data();
    void reportsWhyProgramDidNotStart();
};

// A prefix with bin/ and libexec/quellart/, a console in the latter, and whatever the row puts
// beside the program in bin/.
void TestLaunchRequest::findsConsole_data()
{
    QTest::addColumn<QString>("besideProgram");
    QTest::addColumn<QString>("helperDirectory");
    QTest::addColumn<QString>("expected");
    // This row has a console in both places, and the one beside the program must win.
    QTest::newRow("build tree: beside the program") << "executable" << "../libexec/quellart" << "bin/quellart-console";
    QTest::newRow("installed: relative helper folder") << "" << "../libexec/quellart" << "libexec/quellart/quellart-console";
    // The marker stands for the temporary folder, which exists only once the row runs.
    QTest::newRow("installed: absolute helper folder") << "" << "<prefix>/libexec/quellart" << "libexec/quellart/quellart-console";
    // Here and in the next row the name exists beside the program but cannot be run, so existence
    // alone must not end the search.
    QTest::newRow("a folder of that name beside it") << "folder" << "../libexec/quellart" << "libexec/quellart/quellart-console";
    QTest::newRow("a file beside it that cannot run") << "plain file" << "../libexec/quellart" << "libexec/quellart/quellart-console";
}

void TestLaunchRequest::findsConsole()
{
    QFETCH(QString, besideProgram);
    QFETCH(QString, helperDirectory);
    QFETCH(QString, expected);
    QTemporaryDir prefix;
    const QDir root(prefix.path());
    QVERIFY(root.mkpath(QStringLiteral("bin")) && root.mkpath(QStringLiteral("libexec/quellart")));
    // The helper folder has a runnable console in each row, so the outcome depends on what lies
    // beside the program.
    QVERIFY(writeShellScript(root.filePath(QStringLiteral("libexec/quellart/quellart-console")), "exit 0\n"));
    const QString neighbour = root.filePath(QStringLiteral("bin/quellart-console"));
    if (besideProgram == QLatin1String("executable"))
        QVERIFY(writeShellScript(neighbour, "exit 0\n"));
    else if (besideProgram == QLatin1String("folder"))
        QVERIFY(root.mkdir(QStringLiteral("bin/quellart-console")));
    else if (besideProgram == QLatin1String("plain file"))
        QVERIFY(QFile(neighbour).open(QIODevice::WriteOnly));
    helperDirectory.replace(QStringLiteral("<prefix>"), prefix.path());

    // The comparison is of plain text, so a helper folder given as ../libexec/quellart must come
    // back resolved against bin, with no ".." left in the path.
    QCOMPARE(flashjob::consolePath(root.filePath(QStringLiteral("bin")), helperDirectory), root.filePath(expected));
}

void TestLaunchRequest::composesRequest_data()
{
    QTest::addColumn<bool>("showProgress");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QString>("runtimeFolder");
    QTest::addColumn<QStringList>("environment");
    QTest::newRow("console runs the tool beside the window")
        << true << QRect(10, -20, 768, 556) << QString() << QStringList{"QUELLART_MAIN_WINDOW_FRAME=10,-20,768,556"};
    // A null rectangle must leave the variable out, not pass on a frame of zeros.
    QTest::newRow("console, window frame not known") << true << QRect() << QString() << QStringList();
    QTest::newRow("console, with the runtime folder for its window")
        << true << QRect(10, -20, 768, 556) << "/tmp/quellart-1000"
        << QStringList{"QUELLART_MAIN_WINDOW_FRAME=10,-20,768,556", "QUELLART_RUNTIME_DIR=/tmp/quellart-1000"};
    // The frame and the runtime folder are both given here, and neither may appear in the result.
    QTest::newRow("hidden: console without a window, which learns nothing of the main window")
        << false << QRect(10, 20, 768, 556) << "/tmp/quellart-1000" << QStringList{"QUELLART_NO_WINDOW=1"};
}

void TestLaunchRequest::composesRequest()
{
    QFETCH(bool, showProgress);
    QFETCH(QRect, frame);
    QFETCH(QString, runtimeFolder);
    QFETCH(QStringList, environment);
    // The console becomes the program and the tool its first argument, followed by the tool's own
    // arguments. The empty one among them must keep its place, or the words after it would shift.
    const flashjob::LaunchRequest request =
        flashjob::toolLaunch(showProgress, QStringLiteral("/usr/bin/stm32flash"), {"-v", "-w", "", "/dev/ttyUSB4"},
                             QStringLiteral("/opt/q/quellart-console"), frame, runtimeFolder);
    QCOMPARE(request.program, QStringLiteral("/opt/q/quellart-console"));
    QCOMPARE(request.arguments, (QStringList{"/usr/bin/stm32flash", "-v", "-w", "", "/dev/ttyUSB4"}));
    QCOMPARE(request.environment, environment);
}

// The started program gets the user's environment, with Quellart's own variables it held left out,
// and the request's in it; this process's own environment, which every later program inherits,
// stays as it was.
void TestLaunchRequest::environmentReachesOnlyTheStartedProgram()
{
    const EnvironmentGuard usersFrame("QUELLART_MAIN_WINDOW_FRAME", "0,0,1,1");
    const EnvironmentGuard usersChoice("QUELLART_NO_WINDOW", "0");
    // Taken after the guards, so the snapshot holds both of the user's values. It serves as the
    // state to preserve and as the base for the expected environment.
    const QStringList before = QProcessEnvironment::systemEnvironment().toStringList();
    QTemporaryDir directory;
    const QString script = directory.filePath(QStringLiteral("environment"));
    const QString note = directory.filePath(QStringLiteral("environment.out"));
    QVERIFY(writeShellScript(script, environmentNotingScript(note)));
    QString reason;
    QVERIFY2(flashjob::startDetached({script, {}, {QStringLiteral("QUELLART_MAIN_WINDOW_FRAME=1,2,3,4")}}, &reason),
             qPrintable(reason));
    QCOMPARE(QProcessEnvironment::systemEnvironment().toStringList(), before);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(note), 5000);
    QStringList expected = before;
    // The two values set by the guards are taken out by their exact text. The frame then returns
    // with the request's value, while QUELLART_NO_WINDOW stays absent because the request does not
    // name it.
    expected.removeAll(QStringLiteral("QUELLART_MAIN_WINDOW_FRAME=0,0,1,1"));
    expected.removeAll(QStringLiteral("QUELLART_NO_WINDOW=0"));
    expected << QStringLiteral("QUELLART_MAIN_WINDOW_FRAME=1,2,3,4");
    QCOMPARE(notedEnvironment(note), comparableEnvironment(expected));
}

// A shown Write through the real relay, from a user whose environment holds variables named as
// Quellart's own: the console still shows the run, beside the main window, and neither the tool nor
// the window sees the user's values. Where the session names no runtime folder, the window alone
// is given Quellart's own.
void TestLaunchRequest::usersOwnVariablesNeverReachTheConsole()
{
    // The notes and the state folder go into one directory and TMPDIR points to the other, so the
    // runtime folder is made apart from them.
    QTemporaryDir directory, temporary;
    const QString relay = relayWithNotingChildren(QStringLiteral(QUELLART_CONSOLE), directory.path());
    QVERIFY(!relay.isEmpty());
    const EnvironmentGuard state("XDG_STATE_HOME", QFile::encodeName(directory.path()));
    const EnvironmentGuard temporaryFolder("TMPDIR", QFile::encodeName(temporary.path()));
    // The variable is set but empty, which must count as the session naming no runtime folder.
    const EnvironmentGuard runtime("XDG_RUNTIME_DIR", QByteArray());
    const EnvironmentGuard noWindow("QUELLART_NO_WINDOW", "0");
    const EnvironmentGuard frame("QUELLART_MAIN_WINDOW_FRAME", "0,0,1,1");
    const EnvironmentGuard runtimeFolder("QUELLART_RUNTIME_DIR", "/elsewhere");
    const QStringList before = QProcessEnvironment::systemEnvironment().toStringList();
    // This reads the environment, so it has to follow the guards: TMPDIR decides the parent folder
    // and the empty XDG_RUNTIME_DIR makes a folder necessary.
    const QString provided = flashjob::runtimeFolderToProvide();
    QCOMPARE(provided, temporary.filePath(QStringLiteral("quellart-%1").arg(getuid())));
    const flashjob::LaunchRequest request = flashjob::toolLaunch(
        true, directory.filePath(QStringLiteral("stm32flash")), {QStringLiteral("-v")}, relay, QRect(10, 20, 768, 556), provided);
    QString reason;
    QVERIFY2(flashjob::startDetached(request, &reason), qPrintable(reason));
    QCOMPARE(QProcessEnvironment::systemEnvironment().toStringList(), before);

    const QString windowSaw = directory.filePath(QStringLiteral("window-saw"));
    const QString toolSaw = directory.filePath(QStringLiteral("tool-saw"));
    // The tool and the window write separate notes in no fixed order, so both are awaited before
    // either is read.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(toolSaw), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(windowSaw), 10000);
    QStringList users = before;
    // Removing by prefix also drops variables of that kind that were set before the test began,
    // beyond those from the guards.
    users.removeIf([](const QString &entry) { return entry.startsWith(QLatin1String("QUELLART_")); });
    QCOMPARE(notedEnvironment(toolSaw), comparableEnvironment(users));
    // The tool keeps the user's empty XDG_RUNTIME_DIR, but in the window that entry is replaced.
    // The folder travels to the console as QUELLART_RUNTIME_DIR and reaches the window under the
    // standard name.
    users.removeAll(QStringLiteral("XDG_RUNTIME_DIR="));
    QCOMPARE(notedEnvironment(windowSaw),
             comparableEnvironment(users + QStringList{QStringLiteral("QUELLART_MAIN_WINDOW_FRAME=10,20,768,556"),
                                                       QStringLiteral("XDG_RUNTIME_DIR=") + provided}));
}

void TestLaunchRequest::portTextReachesToolAsLiteralWords_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QStringList>("portWords");
    // The port text is split at blanks alone: the semicolon stays attached to COM4, and "touch"
    // and "X" become ordinary arguments.
    QTest::newRow("separator") << "COM4; touch X" << QStringList{"COM4;", "touch", "X"};
    QTest::newRow("substitution") << "$(touch X)" << QStringList{"$(touch", "X)"};
    QTest::newRow("backquotes") << "`touch X`" << QStringList{"`touch", "X`"};
    QTest::newRow("pipe and redirect") << "COM4|touch X>Y" << QStringList{"COM4|touch", "X>Y"};
}

void TestLaunchRequest::portTextReachesToolAsLiteralWords()
{
    QFETCH(QString, port);
    QFETCH(QStringList, portWords);
    FakeTool tool(QStringLiteral("stm32flash"));
    QVERIFY(tool.isValid());
    // Starts out empty and serves as the current folder, so a shell that interpreted the port or
    // path would leave its X or Y here.
    QTemporaryDir workingDirectory;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workingDirectory.path()));
    // The path has a blank too, but unlike the port it must arrive as one argument.
    const QString path = QStringLiteral("/fw/$(touch X).bin");
    QString reason;
    const bool started = flashjob::startDetached({tool.path(), flashjob::toolArguments(path, port), {}}, &reason);
    // Restored before the result is checked, since a failing QVERIFY returns at once and would
    // leave later tests in a folder that is being removed.
    QDir::setCurrent(previous);
    QVERIFY2(started, qPrintable(reason));

    const QStringList expected = QStringList{"-v", "-w", path, "-i", "rts,-rts"} + portWords;
    // Waiting for the arguments comes first, because the folder check below means something only
    // once the tool has run.
    QCOMPARE(tool.waitForArguments(), expected);
    QCOMPARE(QDir(workingDirectory.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestLaunchRequest::standardStreamsGoToNullDevice()
{
    QTemporaryDir directory;
    const QString script = directory.filePath(QStringLiteral("streams"));
    const QString record = directory.filePath(QStringLiteral("streams.out"));
    // $$ stays the script's own process id inside $(...), so readlink looks at the script's
    // streams and not at its own captured output. The links are read before printf redirects
    // anything. The record is written under another name and then moved, so that it is complete as
    // soon as it exists.
    QVERIFY(writeShellScript(script, QStringLiteral("streams=$(/bin/readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2)\n"
                                                    "printf '%s' \"$streams\" > %1.tmp\n"
                                                    "/bin/mv %1.tmp %1\n")
                                         .arg(record)
                                         .toUtf8()));

    QString reason;
    QVERIFY2(flashjob::startDetached({script, {}, {}}, &reason), qPrintable(reason));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 5000);
    QFile streams(record);
    QVERIFY(streams.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(streams.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             QStringList(3, QStringLiteral("/dev/null")));
}

namespace {

// The -1 defaults mean that nothing was learnt. Callers require values above zero, which also
// rejects the 0 that toInt() gives for unreadable text.
struct StartedProgram
{
    pid_t pid = -1;
    pid_t session = -1;
};

// Starts a script that notes its own process id and session, then ends at once.
StartedProgram startIdentityProbe()
{
    QTemporaryDir directory;
    const QString script = directory.filePath(QStringLiteral("identity"));
    const QString record = directory.filePath(QStringLiteral("identity.out"));
    // "set --" splits the stat line into $1, $2 and so on, with the session in $6. The second
    // field is the program's name in parentheses; "identity" has no blank, so the later fields
    // keep their numbers.
    if (!writeShellScript(script, QStringLiteral("set -- $(/bin/cat /proc/$$/stat)\n"
                                                 "printf '%s %s' \"$$\" \"$6\" > %1.tmp\n"
                                                 "/bin/mv %1.tmp %1\n")
                                      .arg(record)
                                      .toUtf8()))
        return {};
    QString reason;
    // The record must be awaited before returning, because the temporary folder and the script in
    // it are removed when this function ends.
    if (!flashjob::startDetached({script, {}, {}}, &reason) || !QTest::qWaitFor([&] { return QFile::exists(record); }, 5000))
        return {};
    QFile values(record);
    if (!values.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> fields = values.readAll().split(' ');
    return fields.size() == 2 ? StartedProgram{pid_t(fields.at(0).toInt()), pid_t(fields.at(1).toInt())} : StartedProgram{};
}

} // namespace

// Away from the window's session, the program outlives the window's terminal and its signals.
void TestLaunchRequest::runsInSessionOfItsOwn()
{
    const StartedProgram program = startIdentityProbe();
    QVERIFY(program.pid > 0 && program.session > 0);
    // getsid(0) is the session of the test process, which is the one that starts the program.
    QVERIFY(program.session != getsid(0));
}

// Its entry under /proc stays for as long as nobody has reaped it.
void TestLaunchRequest::leavesNoZombieOnceEnded()
{
    const StartedProgram program = startIdentityProbe();
    QVERIFY(program.pid > 0);
    // The record appears shortly before the script exits, so the entry may still be there at first
    // and has to be polled.
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(QStringLiteral("/proc/%1").arg(program.pid)), 5000);
}

void TestLaunchRequest::reportsWhyProgramDidNotStart_data()
{
    QTest::addColumn<bool>("exists");
    QTest::newRow("missing") << false;
    QTest::newRow("not executable") << true;
}

void TestLaunchRequest::reportsWhyProgramDidNotStart()
{
    QFETCH(bool, exists);
    QTemporaryDir directory;
    const QString program = directory.filePath(QStringLiteral("stm32flash"));
    // QFile creates the file without execute permission. Its content is a valid script start, so
    // the missing permission is what prevents the run.
    if (exists) {
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
    }
    QString reason;
    QVERIFY(!flashjob::startDetached({program, {"-v"}, {}}, &reason));
    // The wording is left open; what matters is that a failed start returns some text to show.
    QVERIFY(!reason.isEmpty());
}

QTEST_GUILESS_MAIN(TestLaunchRequest)
#include "test_launchrequest.moc"
