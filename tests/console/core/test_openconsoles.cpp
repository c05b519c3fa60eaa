#include "consoleplacement.h"
#include "environmentguard.h"
#include "openconsoles.h"
#include "textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <future>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QRect screen(0, 0, 1920, 1080);
const QRect mainWindow(0, 0, 400, 300);
const QSize consoleSize(760, 520);

// A process id that no process can have: ids stay below the kernel's limit.
qint64 endedProcessId()
{
    QFile limit(QStringLiteral("/proc/sys/kernel/pid_max"));
    return limit.open(QIODevice::ReadOnly) ? limit.readAll().trimmed().toLongLong() : 4194304;
}

qint64 ownProcessId()
{
    return QCoreApplication::applicationPid();
}

QRect placeAs(const QString &folder, qint64 processId)
{
    console::OpenConsoles consoles(folder, processId);
    return consoles
        .claim([](const QList<QRect> &others) { return console::placeConsole(screen, mainWindow, others, consoleSize); })
        .value_or(QRect());
}

// The folder of the open consoles inside a test's own temporary folder: the temporary folder is the
// one holding it, as /tmp/quellart-UID is outside tests.
QString consolesFolder(const QTemporaryDir &base)
{
    return base.filePath(QStringLiteral("consoles"));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestOpenConsoles : public QObject
{
    Q_OBJECT
private slots:
    void defaultFolder_data();
    void defaultFolder();
    void consolesOfSeveralProcessesTakeFreeSpots();
    void framesOfEndedConsolesAreForgotten_data();
    void framesOfEndedConsolesAreForgotten();
    void foldersAreMadeForThisUserAlone();
    void folderOthersCouldChangeIsNotUsed_data();
    void folderOthersCouldChangeIsNotUsed();
    void linksNamedAsConsolesAreNotFollowed();
    void lockThatCannotBeTakenDoesNotHoldTheWindow_data();
    void lockThatCannotBeTakenDoesNotHoldTheWindow();
    void onlyEntriesOfEndedConsolesAreRemoved_data();
    void onlyEntriesOfEndedConsolesAreRemoved();
    void entryFormat_data();
    void entryFormat();
};

// Three consoles, each its own process (here: three live process ids), one after the other.
// The session's runtime folder, else the folder the main window gives the console window without
// one; never a folder in / for want of a temporary folder.
void TestOpenConsoles::defaultFolder_data()
{
    QTest::addColumn<QByteArray>("runtime");
    QTest::addColumn<QByteArray>("temporary");
    QTest::addColumn<QString>("expected");
    const QString own = QStringLiteral("/quellart-%1/quellart-consoles").arg(getuid());
    QTest::newRow("session's") << QByteArray("/run/user/4242") << QByteArray("/var/tmp")
                               << QStringLiteral("/run/user/4242/quellart-consoles");
    QTest::newRow("none: in the temporary folder") << QByteArray() << QByteArray("/var/tmp") << QStringLiteral("/var/tmp") + own;
    QTest::newRow("none, TMPDIR names nothing: in /tmp")
        << QByteArray() << QByteArray("/nonexistent-quellart") << QStringLiteral("/tmp") + own;
}

void TestOpenConsoles::defaultFolder()
{
    QFETCH(QByteArray, runtime);
    QFETCH(QByteArray, temporary);
    QFETCH(QString, expected);
    const EnvironmentGuard runtimeFolder("XDG_RUNTIME_DIR", runtime);
    const EnvironmentGuard temporaryFolder("TMPDIR", temporary);
    QCOMPARE(console::OpenConsoles::defaultFolder(), expected);
}

void TestOpenConsoles::consolesOfSeveralProcessesTakeFreeSpots()
{
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString folder = consolesFolder(base);
    const QList<qint64> processes{ownProcessId(), qint64(getppid()), 1};
    QList<QRect> placed;
    for (const qint64 process : processes)
        placed << placeAs(folder, process);
    for (int i = 0; i < placed.size(); ++i) {
        QVERIFY(screen.contains(placed.at(i)));
        QVERIFY2(!placed.at(i).intersects(mainWindow), qPrintable(QString::number(i)));
        for (int j = i + 1; j < placed.size(); ++j)
            QVERIFY2(!placed.at(i).intersects(placed.at(j)), qPrintable(QStringLiteral("%1 and %2").arg(i).arg(j)));
    }
    // A console placed again (its frame is its own) takes the same spot.
    QCOMPARE(placeAs(folder, processes.first()), placed.first());
}

void TestOpenConsoles::framesOfEndedConsolesAreForgotten_data()
{
    QTest::addColumn<bool>("leftProperly");
    QTest::newRow("closed: leaves") << true;
    QTest::newRow("killed: its process is gone") << false;
}

void TestOpenConsoles::framesOfEndedConsolesAreForgotten()
{
    QFETCH(bool, leftProperly);
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QDir folder(consolesFolder(base));
    const qint64 gone = leftProperly ? qint64(getppid()) : endedProcessId();
    console::OpenConsoles firstConsole(folder.path(), gone);
    const std::optional<QRect> first = firstConsole.claim(
        [](const QList<QRect> &others) { return console::placeConsole(screen, mainWindow, others, consoleSize); });
    QVERIFY(first);
    if (leftProperly)
        firstConsole.leave();
    QVERIFY(QFile::exists(folder.filePath(QString::number(gone))) != leftProperly);

    // The next console takes the spot that was freed, and the stale entry is cleaned away.
    QCOMPARE(placeAs(folder.path(), ownProcessId()), *first);
    QVERIFY(!QFile::exists(folder.filePath(QString::number(gone))));
}

// Without a session's runtime folder both lie in the temporary folder, where any user may make one
// first; the ones this user makes are theirs alone.
void TestOpenConsoles::foldersAreMadeForThisUserAlone()
{
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString holding = base.filePath(QStringLiteral("quellart-test"));
    const QString folder = holding + QStringLiteral("/quellart-consoles");
    QVERIFY(screen.contains(placeAs(folder, ownProcessId())));
    for (const QString &made : {holding, folder}) {
        struct stat status = {};
        QCOMPARE(::lstat(QFile::encodeName(made).constData(), &status), 0);
        QVERIFY2(S_ISDIR(status.st_mode), qPrintable(made));
        QCOMPARE(status.st_mode & 07777, mode_t(0700));
    }
}

void TestOpenConsoles::folderOthersCouldChangeIsNotUsed_data()
{
    QTest::addColumn<bool>("holdingFolder");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("reason");
    for (const bool holding : {false, true}) {
        const char *which = holding ? "the holding folder" : "the folder";
        QTest::addRow("%s belongs to another user", which) << holding << u"owner"_s << u"belongs to user"_s;
        QTest::addRow("%s is writable by its group", which) << holding << u"0770"_s << u"can be written by other users"_s;
        QTest::addRow("%s is writable by anyone", which) << holding << u"0777"_s << u"can be written by other users"_s;
        QTest::addRow("%s is a link to a folder", which) << holding << u"link"_s << u"is a link"_s;
    }
}

// Another user who can change the folder could fill it with links named as consoles, or put another
// folder of the victim's in its place: nothing in it is read, written or removed, and the console is
// left where the window system puts it.
void TestOpenConsoles::folderOthersCouldChangeIsNotUsed()
{
    QFETCH(bool, holdingFolder);
    QFETCH(QString, change);
    QFETCH(QString, reason);
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString holding = base.filePath(QStringLiteral("holding"));
    const QString folder = holding + QStringLiteral("/consoles");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::setPermissions(holding, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    const QString victim = base.filePath(QStringLiteral("victim"));
    QVERIFY(writeFile(victim, "the victim's own lines\n"));
    const QString endedEntry = folder + u'/' + QString::number(endedProcessId());
    QVERIFY(writeFile(endedEntry, "0,0,768,556"));
    for (const qint64 process : {ownProcessId(), qint64(1)})
        QVERIFY(QFile::link(victim, folder + u'/' + QString::number(process)));

    const QString changed = holdingFolder ? holding : folder;
    const QByteArray changedName = QFile::encodeName(changed);
    uid_t owner = geteuid();
    if (change == u"owner"_s) {
        // Root can hand the folder to someone else; anyone else plays a user it does not belong to.
        if (geteuid() == 0)
            QCOMPARE(::chown(changedName.constData(), 65534, 65534), 0);
        else
            owner = geteuid() + 1;
    } else if (change == u"link"_s) {
        QVERIFY(QFile::rename(changed, changed + u"-elsewhere"_s));
        QVERIFY(QFile::link(changed + u"-elsewhere"_s, changed));
    } else {
        QCOMPARE(::chmod(changedName.constData(), mode_t(change.toUInt(nullptr, 8))), 0);
    }

    console::OpenConsoles consoles(folder, ownProcessId(), owner);
    bool chosen = false;
    const std::optional<QRect> frame = consoles.claim([&chosen](const QList<QRect> &) {
        chosen = true;
        return QRect(0, 0, 100, 100);
    });
    consoles.leave();
    QVERIFY(!frame);
    QVERIFY(!chosen);
    // Played, every folder is someone else's, and the holding one is looked at first.
    const QString refused = owner == geteuid() ? changed : holding;
    QVERIFY2(consoles.problem().contains(refused + u' ' + reason), qPrintable(consoles.problem()));
    QVERIFY(!consoles.problem().contains(u'\n'));
    QCOMPARE(readFile(victim), QByteArray("the victim's own lines\n"));
    QVERIFY(QFileInfo::exists(endedEntry));
    QVERIFY(QFileInfo(folder + u'/' + QString::number(ownProcessId())).isSymLink());
}

// A link left under a console's name, its own included, is neither written through nor read, and
// only this console's own entry replaces it.
void TestOpenConsoles::linksNamedAsConsolesAreNotFollowed()
{
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString folder = consolesFolder(base);
    QVERIFY(QDir().mkdir(folder));
    const QString victim = base.filePath(QStringLiteral("victim"));
    // Reads as a frame, so that a console that followed the link would see it.
    QVERIFY(writeFile(victim, "5,5,100,100"));
    const QList<qint64> named{ownProcessId(), qint64(getppid()), 1, endedProcessId()};
    for (const qint64 process : named)
        QVERIFY(QFile::link(victim, folder + u'/' + QString::number(process)));

    console::OpenConsoles consoles(folder, ownProcessId());
    QList<QRect> seen{QRect(-1, -1, 1, 1)};
    const std::optional<QRect> frame = consoles.claim([&seen](const QList<QRect> &others) {
        seen = others;
        return console::placeConsole(screen, mainWindow, others, consoleSize);
    });
    QVERIFY(frame);
    QVERIFY(seen.isEmpty());
    const QFileInfo ownEntry(folder + u'/' + QString::number(ownProcessId()));
    QVERIFY(!ownEntry.isSymLink());
    QCOMPARE(readFile(ownEntry.filePath()), console::entryText(*frame));
    consoles.leave();
    QVERIFY(!QFileInfo::exists(ownEntry.filePath()));
    QCOMPARE(readFile(victim), QByteArray("5,5,100,100"));
    for (const qint64 process : named.sliced(1))
        QVERIFY2(QFileInfo(folder + u'/' + QString::number(process)).isSymLink(), qPrintable(QString::number(process)));
}

void TestOpenConsoles::lockThatCannotBeTakenDoesNotHoldTheWindow_data()
{
    QTest::addColumn<bool>("fifo");
    QTest::newRow("a FIFO named as the lock") << true;
    QTest::newRow("the lock held by a console that hangs") << false;
}

// The window waits for its place, and a console waiting for a lock it never gets would never show.
void TestOpenConsoles::lockThatCannotBeTakenDoesNotHoldTheWindow()
{
    QFETCH(bool, fifo);
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString folder = consolesFolder(base);
    QVERIFY(QDir().mkdir(folder));
    const QByteArray lockPath = QFile::encodeName(folder + u"/lock"_s);
    int held = -1;
    if (fifo) {
        QCOMPARE(::mkfifo(lockPath.constData(), 0600), 0);
    } else {
        held = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY(held >= 0);
        QCOMPARE(::flock(held, LOCK_EX), 0);
    }

    // On a thread of its own, so that a console that hangs fails the test instead of stopping it.
    auto placed = std::make_shared<std::promise<QRect>>();
    std::future<QRect> result = placed->get_future();
    std::thread([folder, placed] { placed->set_value(placeAs(folder, ownProcessId())); }).detach();
    QCOMPARE(result.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    QVERIFY(screen.contains(result.get()));
    if (held >= 0)
        ::close(held);
}

void TestOpenConsoles::onlyEntriesOfEndedConsolesAreRemoved_data()
{
    const QString ended = QString::number(endedProcessId());
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("removed");
    QTest::newRow("an ended console's entry") << ended << QByteArray("0,0,768,556") << true;
    // Ids reach the kernel's highest limit, 2^22, where it is raised.
    QTest::newRow("an ended console's seven-digit id") << u"4194304"_s << QByteArray("0,0,768,556") << true;
    QTest::newRow("name with a leading zero") << u'0' + ended << QByteArray("0,0,768,556") << false;
    QTest::newRow("name with a sign") << u'+' + ended << QByteArray("0,0,768,556") << false;
    QTest::newRow("name with more after the number") << ended + u".bak"_s << QByteArray("0,0,768,556") << false;
    QTest::newRow("content that is not a frame") << ended << QByteArray("the user's notes\n") << false;
    QTest::newRow("frame written with blanks") << ended << QByteArray("0, 0, 768, 556") << false;
    QTest::newRow("empty file") << ended << QByteArray() << false;
}

// The folder is the user's own, and what this program did not write there stays as it is.
void TestOpenConsoles::onlyEntriesOfEndedConsolesAreRemoved()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, removed);
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString folder = consolesFolder(base);
    QVERIFY(QDir().mkdir(folder));
    const QString entry = folder + u'/' + name;
    QVERIFY(writeFile(entry, content));
    QVERIFY(screen.contains(placeAs(folder, ownProcessId())));
    QCOMPARE(QFileInfo::exists(entry), !removed);
}

void TestOpenConsoles::entryFormat_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QRect>("frame");
    QTest::newRow("a frame") << QByteArray("10,20,768,556") << QRect(10, 20, 768, 556);
    QTest::newRow("left of and above the first screen") << QByteArray("-1280,-5,640,400") << QRect(-1280, -5, 640, 400);
    QTest::newRow("six digits") << QByteArray("999999,0,1,1") << QRect(999999, 0, 1, 1);
    QTest::newRow("seven digits") << QByteArray("1000000,0,1,1") << QRect();
    QTest::newRow("leading zero") << QByteArray("010,20,768,556") << QRect();
    QTest::newRow("minus zero") << QByteArray("-0,20,768,556") << QRect();
    QTest::newRow("plus sign") << QByteArray("+10,20,768,556") << QRect();
    QTest::newRow("no width") << QByteArray("10,20,0,556") << QRect();
    QTest::newRow("negative height") << QByteArray("10,20,768,-556") << QRect();
    QTest::newRow("three numbers") << QByteArray("10,20,768") << QRect();
    QTest::newRow("five numbers") << QByteArray("10,20,768,556,1") << QRect();
    QTest::newRow("trailing comma") << QByteArray("10,20,768,556,") << QRect();
    QTest::newRow("end of line") << QByteArray("10,20,768,556\n") << QRect();
    QTest::newRow("a nul inside") << QByteArray("10,20,7\0" "68,556", 13) << QRect();
    QTest::newRow("empty") << QByteArray() << QRect();
}

void TestOpenConsoles::entryFormat()
{
    QFETCH(QByteArray, content);
    QFETCH(QRect, frame);
    const std::optional<QRect> parsed = console::parseEntry(content);
    QCOMPARE(parsed.value_or(QRect()), frame);
    if (parsed)
        QCOMPARE(console::entryText(*parsed), content);
}

QTEST_GUILESS_MAIN(TestOpenConsoles)
#include "test_openconsoles.moc"
