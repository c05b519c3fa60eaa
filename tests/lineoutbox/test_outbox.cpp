/*
 * Checks the outbox, a folder in which each waiting result is one file named by twenty digits, a
 * run id and ".json". The tests put messages through an Outbox and compare its own account (list,
 * bytes, holds, read) with the names found on disk, hidden ones included. Others plant files,
 * links or folders with chosen names, ages, sizes and modes, to show what the outbox ignores,
 * cleans up or refuses. Each test works in a temporary directory of its own.
 */
#include "outbox.h"
#include "runid.h"
#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using lineoutbox::Outbox;

namespace {

// The outbox where the relays' state folder would hold it.
struct OutboxPlace
{
    // The order of these members matters: they are initialised from top to bottom, and each of the
    // next two is computed from the one before it. Only the temporary directory exists at first;
    // neither state nor path is created here.
    QTemporaryDir temporary;
    QString state = temporary.path() + QStringLiteral("/quellart");
    QString path = QString::fromStdString(lineoutbox::outboxPath(state.toStdString()));
};

// Lists everything in the folder by name. Hidden shows the dot files that puts use as temporaries,
// and System shows broken links and special files. A folder that does not exist gives an empty
// list, so an empty result alone does not prove that the folder is there.
QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Builds a name in the form of a result's, such as "00000000000000000001-<run id>.json". Neither
// part is checked, so the tests can also build names that are slightly wrong.
QString runName(const char *digits, const std::string &runId)
{
    return QString::fromLatin1(digits) + u'-' + QString::fromStdString(runId) + QStringLiteral(".json");
}

// Dates a file back by setting its access and modification times to now minus the given seconds. A
// link would be dated itself, not its target. It has to come after the last write, which would
// make the file new again.
bool setAgeSeconds(const QString &path, int seconds)
{
    const timespec times[2] = {{time(nullptr) - seconds, 0}, {time(nullptr) - seconds, 0}};
    return utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace

// The tests with a _data slot run once per row, each time with a new OutboxPlace, so nothing
// carries over from row to row.
class TestOutbox : public QObject
{
    Q_OBJECT

private slots:
    void putsWholeAndListsOldestFirst()
    {
        OutboxPlace place;
        Outbox outbox(place.path.toStdString());
        QVERIFY2(outbox.descriptor() >= 0, outbox.problem().c_str());
        std::vector<std::string> ids;
        std::vector<std::string> names;
        std::uint64_t total = 0;
        for (int i = 0; i < 5; ++i) {
            ids.push_back(lineoutbox::newRunId());
            // The padding gives each message another length: 7, 17, 27, 37 and 47 bytes, 135 in
            // total. A wrong count in bytes() or a mixed-up read would therefore show.
            const std::string message = "{\"n\":" + std::to_string(i) + std::string(std::size_t(i) * 10, ' ') + '}';
            const lineoutbox::Put put = outbox.put(ids.back(), message);
            QVERIFY2(put.problem.empty(), put.problem.c_str());
            QVERIFY(Outbox::isResultName(put.name));
            QCOMPARE(std::string(Outbox::runIdOf(put.name)), ids.back());
            QCOMPARE(outbox.read(put.name).value_or(std::string()), message);
            names.push_back(put.name);
            total += message.size();
        }
        // The run ids are random, so the order of the puts can only be kept by the digits in front
        // of them.
        QCOMPARE(outbox.list(), names);
        QCOMPARE(outbox.bytes(), total);
        // Only the results themselves: no temporary file stays behind.
        QCOMPARE(namesIn(place.path).size(), 5);
        // The folder and the files are this user's alone.
        QCOMPARE(int(QFile(place.path + u'/' + QString::fromStdString(names[0])).permissions() & 0x0077), 0);
        QVERIFY(outbox.holds(ids[2]));
        QVERIFY(outbox.remove(names[2]));
        QVERIFY(!outbox.holds(ids[2]));
        // Removing the same name again returns false, because there is no longer a file to remove.
        QVERIFY(!outbox.remove(names[2]));
        names.erase(names.begin() + 2);
        QCOMPARE(outbox.list(), names);
        // Another process's view: a second Outbox on the same folder sees the same.
        QCOMPARE(Outbox(place.path.toStdString()).list(), names);
    }

    void refusesWhatIsNotARunId_data()
    {
        // The run id becomes part of a file name, so one with slashes could lead out of the
        // folder. The last row is a well-formed id less its final digit.
        QTest::addColumn<QString>("runId");
        QTest::newRow("empty") << QString();
        QTest::newRow("uppercase") << QStringLiteral("0F8E2C4A-5B1D-4E7F-9A3C-6D2B8E1F0A47");
        QTest::newRow("a path") << QStringLiteral("../../../../../../tmp/x-5b1d-4e7f-9a3c-6d2b8e1f0a");
        QTest::newRow("one short") << QStringLiteral("0f8e2c4a-5b1d-4e7f-9a3c-6d2b8e1f0a4");
    }
    void refusesWhatIsNotARunId()
    {
        QFETCH(QString, runId);
        OutboxPlace place;
        Outbox outbox(place.path.toStdString());
        const lineoutbox::Put put = outbox.put(runId.toStdString(), "{}");
        QVERIFY(put.name.empty());
        QVERIFY(!put.problem.empty());
        // The refusal comes before anything is created: not even a temporary file is there.
        QVERIFY(namesIn(place.path).isEmpty());
    }

    // A put killed before its rename leaves its temporary file: never a result, and cleaned once it
    // is old enough that no put can still be writing it.
    void leftoverOfAKilledPut_data()
    {
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("removed");
        QTest::newRow("being written") << 0 << false;
        // The margin of five seconds on both sides of the limit leaves room for the time that
        // passes between dating the file and the check.
        QTest::newRow("just young enough") << lineoutbox::leftoverAgeSeconds - 5 << false;
        QTest::newRow("left by a killed put") << lineoutbox::leftoverAgeSeconds + 5 << true;
    }
    void leftoverOfAKilledPut()
    {
        QFETCH(int, ageSeconds);
        QFETCH(bool, removed);
        OutboxPlace place;
        Outbox outbox(place.path.toStdString());
        const std::string runId = lineoutbox::newRunId();
        // The temporary's name holds a valid run id, so that holds() and read() have every chance
        // to mistake it for a result.
        const QString leftover = place.path + QStringLiteral("/.put-") + QString::fromStdString(runId);
        QVERIFY(writeFile(leftover, "{\"half\":"));
        QVERIFY(setAgeSeconds(leftover, ageSeconds));
        QVERIFY(outbox.list().empty());
        QVERIFY(!outbox.holds(runId));
        QCOMPARE(outbox.bytes(), std::uint64_t(0));
        QVERIFY(!outbox.read(".put-" + runId));
        outbox.removeLeftovers();
        QCOMPARE(QFile::exists(leftover), !removed);
        // A put of another run is not hindered by the leftover.
        QVERIFY(outbox.put(lineoutbox::newRunId(), "{}").problem.empty());
        // One result, although two files may be in the folder: a young leftover is still there but
        // not listed.
        QCOMPARE(outbox.list().size(), std::size_t(1));
    }

    // Full: refused with the reason, and nothing of it in the outbox. The files are sparse: they
    // count by their size, as the outbox counts them, without taking the disk.
    void fullOutboxRefusesWithReason_data()
    {
        QTest::addColumn<qint64>("held");
        QTest::addColumn<bool>("taken");
        const qint64 capacity = relay::protocol::outboxCapacityBytes;
        // The put below is 100 bytes. With capacity - 100 held the sum is exactly the capacity and
        // is taken; with capacity - 99 it is one byte over and is refused.
        QTest::newRow("room for exactly it") << capacity - 100 << true;
        QTest::newRow("one byte short") << capacity - 99 << false;
        QTest::newRow("full") << capacity << false;
    }
    void fullOutboxRefusesWithReason()
    {
        QFETCH(qint64, held);
        QFETCH(bool, taken);
        OutboxPlace place;
        Outbox outbox(place.path.toStdString());
        // A proper result name is needed here, since files with other names are not counted.
        const std::string waiting = runName("00000000000000000001", lineoutbox::newRunId()).toStdString();
        const int file = openat(outbox.descriptor(), waiting.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        QVERIFY(file >= 0);
        QCOMPARE(ftruncate(file, held), 0);
        close(file);
        const lineoutbox::Put put = outbox.put(lineoutbox::newRunId(), std::string(100, 'x'));
        QCOMPARE(put.problem.empty(), taken);
        QCOMPARE(outbox.list().size(), std::size_t(taken ? 2 : 1));
        // Counts the names on disk as well as the listed ones, so a temporary file left by the
        // refused put would be found.
        QCOMPARE(namesIn(place.path).size(), taken ? 2 : 1);
        if (!taken) {
            QVERIFY(put.name.empty());
            QVERIFY2(put.problem.find("full") != std::string::npos && put.problem.find("200 MiB") != std::string::npos,
                     put.problem.c_str());
        }
    }

    // What is not a result's name is not the outbox's: never listed, read, counted or removed.
    void namesOfOtherFormsNeverTouched_data()
    {
        const std::string id = "0f8e2c4a-5b1d-4e7f-9a3c-6d2b8e1f0a47";
        QTest::addColumn<QString>("name");
        QTest::newRow("notes") << QStringLiteral("notes.txt");
        // The rows come as close to the real form as they can: one digit too few, a letter among
        // twenty characters, the wrong case, or something after the ending.
        QTest::newRow("19 digits") << runName("0000000000000000001", id);
        QTest::newRow("letters for digits") << runName("0000000000000000000x", id);
        QTest::newRow("uppercase run id") << runName("00000000000000000001", "0F8E2C4A-5B1D-4E7F-9A3C-6D2B8E1F0A47");
        QTest::newRow("another ending") << runName("00000000000000000001", id) + QStringLiteral(".bak");
        QTest::newRow("an editor's copy") << runName("00000000000000000001", id) + u'~';
        QTest::newRow("a put's name, not a run's") << QStringLiteral(".put-notarunid");
    }
    void namesOfOtherFormsNeverTouched()
    {
        QFETCH(QString, name);
        OutboxPlace place;
        Outbox outbox(place.path.toStdString());
        const QString path = place.path + u'/' + name;
        QVERIFY(writeFile(path, "{\"someone\":\"else\"}"));
        // A fresh file would be spared by removeLeftovers for its youth alone, so it is dated an
        // hour back and its name has to be what saves it.
        QVERIFY(setAgeSeconds(path, 3600));
        QVERIFY(outbox.list().empty());
        QCOMPARE(outbox.bytes(), std::uint64_t(0));
        QVERIFY(!outbox.read(name.toStdString()));
        QVERIFY(!outbox.remove(name.toStdString()));
        outbox.removeLeftovers();
        QCOMPARE(readTextFile(path), QStringLiteral("{\"someone\":\"else\"}"));
    }

    // A link with a result's name is not read: it could point at any file of the user's.
    void linkWithAResultNameNotRead()
    {
        OutboxPlace place;
        Outbox outbox(place.path.toStdString());
        const QString secret = place.temporary.path() + QStringLiteral("/secret");
        QVERIFY(writeFile(secret, "secret"));
        // The name is a valid one, so the refusal can only come from its being a link.
        const QString name = runName("00000000000000000001", lineoutbox::newRunId());
        QVERIFY(QFile::link(secret, place.path + u'/' + name));
        QVERIFY(!outbox.read(name.toStdString()));
    }

    // The outbox is used only while it is a real folder of this user's alone: whoever could put a
    // link or a folder of their own in its place could read the results or have them sent elsewhere.
    void folderNotOursRefused_data()
    {
        // The folder is judged together with the one above it: whoever can write to the state
        // folder could replace an outbox whose own mode is good.
        QTest::addColumn<QString>("how");
        QTest::newRow("a link in its place") << QStringLiteral("link");
        QTest::newRow("writable by the group") << QStringLiteral("group");
        QTest::newRow("its state folder writable by others") << QStringLiteral("state");
    }
    void folderNotOursRefused()
    {
        QFETCH(QString, how);
        OutboxPlace place;
        const QString elsewhere = place.temporary.path() + QStringLiteral("/elsewhere");
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(QDir().mkpath(place.state));
        if (how == u"link")
            QVERIFY(QFile::link(elsewhere, place.path));
        else
            QVERIFY(QDir().mkpath(place.path));
        // The modes are set after mkpath, whose result depends on the umask. 0770 adds write for
        // the group here, and 0757 adds it for others on the state folder below.
        if (how == u"group")
            QVERIFY(chmod(QFile::encodeName(place.path).constData(), 0770) == 0);
        if (how == u"state")
            QVERIFY(chmod(QFile::encodeName(place.state).constData(), 0757) == 0);
        Outbox outbox(place.path.toStdString());
        QCOMPARE(outbox.descriptor(), -1);
        QVERIFY(!outbox.problem().empty());
        const lineoutbox::Put put = outbox.put(lineoutbox::newRunId(), "{}");
        // A put on a refused outbox hands on the reason found when the folder was opened, so its
        // caller learns the real cause.
        QCOMPARE(put.problem, outbox.problem());
        QVERIFY(outbox.list().empty());
        QVERIFY(namesIn(elsewhere).isEmpty());
        // In the link row this path leads to elsewhere, which has just been checked.
        if (how != u"link")
            QVERIFY(namesIn(place.path).isEmpty());
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestOutbox)
#include "test_outbox.moc"
