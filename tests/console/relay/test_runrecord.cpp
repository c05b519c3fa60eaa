#include "environmentguard.h"
#include "filesizelimit.h"
#include "runrecord.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using relay::RunRecord;

// An argument vector as a program receives it: the words, then a null pointer.
class Command
{
public:
    explicit Command(const QList<QByteArray> &words)
        : m_words(words)
    {
        for (QByteArray &word : m_words)
            m_argv.push_back(word.data());
        m_argv.push_back(nullptr);
    }

    char *const *argv() const { return m_argv.data(); }

private:
    QList<QByteArray> m_words;
    std::vector<char *> m_argv;
};

const Command writeCommand({"/usr/bin/stm32flash", "-w", "app.bin", "/dev/ttyUSB0"});

// Bytes whose value tells where in the tool's output they stood, so that a gap or a reordering shows.
// Without '\r', which the record folds; every 251st byte ends a line.
QByteArray outputBytes(qsizetype from, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) {
        const char value = char((from + i) % 251);
        bytes[i] = value == '\r' ? 'r' : value;
    }
    return bytes;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A record split into its parts: the three lines at its head, the output between them and the end,
// and the line that ends it.
struct RecordParts
{
    QList<QByteArray> head;
    QByteArray output;
    QByteArray ended;
};

RecordParts parts(const QByteArray &record)
{
    RecordParts parts;
    qsizetype at = 0;
    for (int line = 0; line < 3; ++line) {
        const qsizetype lineEnd = record.indexOf('\n', at);
        if (lineEnd < 0)
            return parts;
        parts.head.append(record.mid(at, lineEnd - at));
        at = lineEnd + 1;
    }
    // The head ends with an empty line.
    if (record.mid(at, 1) != "\n")
        return parts;
    ++at;
    const qsizetype endedAt = record.lastIndexOf("\n\nEnded: ");
    if (endedAt < at)
        return parts;
    parts.output = record.mid(at, endedAt - at);
    parts.ended = record.mid(endedAt + 2);
    return parts;
}

// The names of the records in a folder, in the order of their names.
QStringList recordNames(const QDir &folder)
{
    return folder.entryList({u"*.log"_s}, QDir::Files, QDir::Name);
}

} // namespace

class TestRunRecord : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void keepsTheHeadAndTheTailOfTheOutput_data();
    void keepsTheHeadAndTheTailOfTheOutput();
    void holdsTheCommandAndHowTheRunEnded_data();
    void holdsTheCommandAndHowTheRunEnded();
    void saysTheRunWasCutUntilItsEndIsWritten();
    void numbersRecordsAndRemovesTheOld_data();
    void numbersRecordsAndRemovesTheOld();
    void saysWhyARecordIsNotKept_data();
    void saysWhyARecordIsNotKept();
    void refusesFoldersOthersCouldChange_data();
    void refusesFoldersOthersCouldChange();
    void liesInTheStateFolder_data();
    void liesInTheStateFolder();

private:
    std::unique_ptr<QTemporaryDir> m_directory;
};

void TestRunRecord::init()
{
    m_directory = std::make_unique<QTemporaryDir>();
    QVERIFY(m_directory->isValid());
}

void TestRunRecord::keepsTheHeadAndTheTailOfTheOutput_data()
{
    QTest::addColumn<qsizetype>("total");
    QTest::addColumn<qsizetype>("chunk"); // how much the tool wrote at a time
    QTest::addColumn<bool>("leavesOut");

    constexpr qsizetype ends = qsizetype(RunRecord::headBytes + RunRecord::tailBytes);
    QTest::newRow("little output") << qsizetype(1000) << qsizetype(1000) << false;
    QTest::newRow("as much as the head and the tail") << ends << qsizetype(4096) << false;
    QTest::newRow("a chunk more") << ends + 4096 << qsizetype(4096) << true;
    QTest::newRow("a flood, chunks across the head's end") << qsizetype(4 << 20) << qsizetype(1000) << true;
    QTest::newRow("one write past the head") << qsizetype(1 << 20) << qsizetype(1 << 20) << false;
}

// The first part of the output is written as it comes; of the rest, the latest part is kept, and a
// note between them says how much was left out, so that the two parts are never read as one.
void TestRunRecord::keepsTheHeadAndTheTailOfTheOutput()
{
    QFETCH(qsizetype, total);
    QFETCH(qsizetype, chunk);
    QFETCH(bool, leavesOut);

    RunRecord record;
    QVERIFY(record.open(m_directory->filePath(u"runs"_s).toStdString(), writeCommand.argv()));
    for (qsizetype at = 0; at < total; at += chunk) {
        const QByteArray bytes = outputBytes(at, qMin(chunk, total - at));
        record.output(bytes.constData(), std::size_t(bytes.size()));
    }
    record.end("exit status 0", "exit status 0");
    QCOMPARE(QString::fromStdString(record.problem()), QString());

    const RecordParts kept = parts(readFile(QString::fromStdString(record.path())));
    const QByteArray output = outputBytes(0, total);
    if (!leavesOut) {
        QCOMPARE(kept.output, output);
        return;
    }
    const qsizetype head = qsizetype(RunRecord::headBytes);
    QCOMPARE(kept.output.left(head), output.left(head));
    static const QRegularExpression leftOutNote(u"^\\n\\[\\.\\.\\. (\\d+) bytes of output left out \\.\\.\\.\\]\\n"_s);
    const QRegularExpressionMatch note = leftOutNote.match(QString::fromLatin1(kept.output.mid(head, 80)));
    QVERIFY2(note.hasMatch(), kept.output.mid(head, 80).toHex(' ').constData());
    const qsizetype leftOut = note.captured(1).toLongLong();
    const QByteArray tail = kept.output.mid(head + note.capturedLength());
    // Nothing is lost without being counted, and the tail is the output's end, at least tailBytes of it,
    // and never more than a chunk beyond.
    QCOMPARE(head + leftOut + tail.size(), total);
    QCOMPARE(tail, output.right(tail.size()));
    QVERIFY2(tail.size() >= qsizetype(RunRecord::tailBytes) && tail.size() < qsizetype(RunRecord::tailBytes) + chunk,
             QByteArray::number(tail.size()).constData());
}

void TestRunRecord::holdsTheCommandAndHowTheRunEnded_data()
{
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("outcome");

    QTest::newRow("plain word") << QByteArray("app.bin") << QByteArray("app.bin") << QByteArray("exit status 0");
    QTest::newRow("blank") << QByteArray("my fw.bin") << QByteArray("\"my fw.bin\"") << QByteArray("exit status 1");
    QTest::newRow("empty") << QByteArray("") << QByteArray("\"\"") << QByteArray("exit status 1");
    QTest::newRow("quote") << QByteArray("a\"b.bin") << QByteArray("\"a\\\"b.bin\"") << QByteArray("signal 15");
    QTest::newRow("line feed") << QByteArray("my\nfw.bin") << QByteArray("my\\nfw.bin") << QByteArray("exit status 0");
    QTest::newRow("carriage return") << QByteArray("fw.bin\r") << QByteArray("fw.bin\\r") << QByteArray("exit status 0");
    QTest::newRow("escape") << QByteArray("\x1b[2Jfw.bin") << QByteArray("\\x1b[2Jfw.bin") << QByteArray("exit status 0");
    QTest::newRow("tab and blank") << QByteArray("my fw\t.bin") << QByteArray("\"my fw\\t.bin\"")
                                   << QByteArray("exit status 0");
    QTest::newRow("backslash") << QByteArray("a\\nb.bin") << QByteArray("a\\\\nb.bin") << QByteArray("exit status 0");
    QTest::newRow("outcome longer than its line") << QByteArray("app.bin") << QByteArray("app.bin")
                                                  << QByteArray(300, 'x');
}

// The command stays on its one line whatever its words hold; the third line and the last one say
// how the run ended, and the output and the notes lie between them.
void TestRunRecord::holdsTheCommandAndHowTheRunEnded()
{
    QFETCH(QByteArray, word);
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, outcome);

    RunRecord record;
    QVERIFY(record.open(m_directory->filePath(u"runs"_s).toStdString(), Command({"/usr/bin/stm32flash", "-w", word, "/dev/ttyUSB0"}).argv()));
    record.output("Write to memory\n", 16);
    record.note("The window closed while the tool ran; the tool ran on.");
    record.end(outcome.toStdString(), outcome.toStdString());
    QCOMPARE(QString::fromStdString(record.problem()), QString());

    const QByteArray text = readFile(QString::fromStdString(record.path()));
    const RecordParts kept = parts(text);
    QCOMPARE(kept.head.size(), 3);
    QCOMPARE(kept.head.at(0), "Command: /usr/bin/stm32flash -w " + written + " /dev/ttyUSB0");
    QVERIFY2(kept.head.at(1).startsWith("Started: "), kept.head.at(1).constData());
    // The outcome line keeps its width, so that it never runs into what follows.
    const QByteArray outcomeLine = kept.head.at(2);
    QVERIFY2(outcomeLine.startsWith("Outcome: " + outcome.left(80)), outcomeLine.constData());
    QVERIFY2(outcome.startsWith(outcomeLine.mid(9).trimmed()), outcomeLine.constData());
    QCOMPARE(kept.output, QByteArray("Write to memory\n\n[The window closed while the tool ran; the tool ran on.]\n"));
    QVERIFY2(kept.ended.startsWith("Ended: ") && kept.ended.endsWith(": " + outcome + '\n'), kept.ended.constData());
    QCOMPARE(kept.ended.count('\n'), 1);
}

// Until the end is written, the record says that the run was cut, which is what a killed console
// leaves behind.
void TestRunRecord::saysTheRunWasCutUntilItsEndIsWritten()
{
    RunRecord record;
    QVERIFY(record.open(m_directory->filePath(u"runs"_s).toStdString(), writeCommand.argv()));
    record.output("Write to memory\n", 16);
    const QString path = QString::fromStdString(record.path());
    QList<QByteArray> lines = readFile(path).split('\n');
    QVERIFY(lines.size() > 3);
    QCOMPARE(lines.at(2).trimmed(), "Outcome: cut: the console ended before the run did");
    QCOMPARE(lines.at(3), QByteArray());
    QCOMPARE(lines.at(4), "Write to memory");

    // The third line holds the verdict; the last, the detail.
    record.end("failed (exit status 0)", "exit status 0");
    lines = readFile(path).split('\n');
    QCOMPARE(lines.at(2).trimmed(), "Outcome: failed (exit status 0)");
    QCOMPARE(lines.at(4), "Write to memory");
    QVERIFY2(lines.value(lines.size() - 2).startsWith("Ended: ") && lines.value(lines.size() - 2).endsWith(": exit status 0"),
             lines.value(lines.size() - 2).constData());
}

void TestRunRecord::numbersRecordsAndRemovesTheOld_data()
{
    QTest::addColumn<QString>("oldNamePattern"); // %1: a number of at least three digits, from firstOld on
    QTest::addColumn<int>("firstOld");
    QTest::addColumn<int>("oldRecords");
    QTest::addColumn<qint64>("writtenAt"); // the old records' time; 0: now
    QTest::addColumn<int>("runs");
    QTest::addColumn<int>("firstNumber"); // of the first new record
    QTest::addColumn<int>("removedCount");
    QTest::addColumn<QStringList>("removed");
    QTest::addColumn<QStringList>("stillKept");

    const qint64 ahead = 4102444800; // 2100-01-01
    const qint64 fortyDaysAgo = QDateTime::currentSecsSinceEpoch() - 40 * 24 * 3600;
    QTest::newRow("a few records") << u"run-000000%1-20250101-000000.log"_s << 1 << 5 << qint64(0) << 1 << 6 << 0
                                   << QStringList() << QStringList{u"run-000000001-20250101-000000.log"_s};
    // However many, records of this month stay: they are small.
    QTest::newRow("named by start time")
        << u"20250101-0000%1-1.log"_s << 0 << 120 << qint64(0) << 1 << 1 << 0 << QStringList()
        << QStringList{u"20250101-0000000-1.log"_s, u"20250101-0000021-1.log"_s, u"20250101-0000119-1.log"_s};
    // A clock that was once ahead named and dated records in the future: each new run is still the
    // latest, and the next run keeps it.
    QTest::newRow("named by a start time ahead")
        << u"20990101-000%1-1.log"_s << 100 << 100 << ahead << 2 << 1 << 0 << QStringList()
        << QStringList{u"20990101-000100-1.log"_s, u"20990101-000199-1.log"_s};
    QTest::newRow("numbered, started ahead")
        << u"run-000000%1-20990101-000000.log"_s << 100 << 100 << ahead << 2 << 200 << 0 << QStringList()
        << QStringList{u"run-000000100-20990101-000000.log"_s, u"run-000000199-20990101-000000.log"_s};
    // The numbers go on from the removed records'.
    QTest::newRow("numbered, past their age")
        << u"run-000000%1-20250101-000000.log"_s << 100 << 5 << fortyDaysAgo << 2 << 105 << 5
        << QStringList{u"run-000000100-20250101-000000.log"_s, u"run-000000104-20250101-000000.log"_s}
        << QStringList();
    // Not of the records' exact form: never removed, however old.
    QTest::newRow("named by start time, past their age")
        << u"20250101-0000%1-1.log"_s << 0 << 3 << fortyDaysAgo << 1 << 1 << 0 << QStringList()
        << QStringList{u"20250101-0000000-1.log"_s, u"20250101-0000002-1.log"_s};
}

// Opening a record gives it the next number and removes the records past their age. Which run is
// the latest is said by the records' numbers, never by a clock; records named by their start time
// alone, as earlier versions named them, are older than every numbered one. Files that are not
// records stay.
void TestRunRecord::numbersRecordsAndRemovesTheOld()
{
    QFETCH(QString, oldNamePattern);
    QFETCH(int, firstOld);
    QFETCH(int, oldRecords);
    QFETCH(qint64, writtenAt);
    QFETCH(int, runs);
    QFETCH(int, firstNumber);
    QFETCH(int, removedCount);
    QFETCH(QStringList, removed);
    QFETCH(QStringList, stillKept);

    const QDir folder(m_directory->filePath(u"runs"_s));
    QVERIFY(folder.mkpath(u"."_s));
    const utimbuf dated{time_t(writtenAt), time_t(writtenAt)};
    const auto createFile = [&](const QString &name) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.close();
        return writtenAt == 0 || utime(QFile::encodeName(file.fileName()).constData(), &dated) == 0;
    };
    for (int i = firstOld; i < firstOld + oldRecords; ++i)
        QVERIFY(createFile(oldNamePattern.arg(i, 3, 10, QLatin1Char('0'))));
    QVERIFY(createFile(u"notes.txt"_s));

    QStringList ours;
    for (int run = 0; run < runs; ++run) {
        const QStringList before = recordNames(folder);
        RunRecord record;
        QVERIFY(record.open(folder.path().toStdString(), writeCommand.argv()));
        record.end("exit status 0", "exit status 0");
        const QString name = QFileInfo(QString::fromStdString(record.path())).fileName();
        QVERIFY2(!before.contains(name), qPrintable(name));
        QVERIFY2(name.startsWith(u"run-%1-"_s.arg(firstNumber + run, 9, 10, QLatin1Char('0'))), qPrintable(name));
        ours << name;
    }

    const QStringList records = recordNames(folder);
    QCOMPARE(records.size(), oldRecords + runs - removedCount);
    for (const QString &name : std::as_const(ours))
        QVERIFY2(records.contains(name), qPrintable(name));
    // The newest by name is the last run.
    QCOMPARE(records.constLast(), ours.constLast());
    for (const QString &name : std::as_const(removed))
        QVERIFY2(!records.contains(name), qPrintable(name));
    for (const QString &name : std::as_const(stillKept))
        QVERIFY2(records.contains(name), qPrintable(name));
    QVERIFY(folder.exists(u"notes.txt"_s));
}

void TestRunRecord::saysWhyARecordIsNotKept_data()
{
    QTest::addColumn<QString>("folder"); // under the test's folder; "file" there is a regular file
    // {test}: the test's folder; {record}: the record's path
    QTest::addColumn<int>("roomForBytes"); // -1: no limit
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("outcomeLine"); // empty: nothing in the record to read

    QTest::newRow("no folder for records") << QString() << -1 << false
                                           << u"there is no folder for records: neither XDG_STATE_HOME nor HOME is set"_s
                                           << QString();
    QTest::newRow("folder through a file") << u"file/quellart/runs"_s << -1 << false
                                           << u"cannot open the folder {test}/file: Not a directory"_s << QString();
    QTest::newRow("no room from the start") << u"runs"_s << 0 << true << u"writing {record} failed: File too large"_s
                                            << QString();
    QTest::newRow("no room midway") << u"runs"_s << 2048 << true << u"writing {record} failed: File too large"_s
                                    << u"Outcome: exit status 0; the record was cut short"_s;
}

// A record is optional: where none can be made, or the disk fills while it is written, the record
// says why, and a record cut short says so in its outcome line, which is written over blocks that
// are already there.
void TestRunRecord::saysWhyARecordIsNotKept()
{
    QFETCH(QString, folder);
    QFETCH(int, roomForBytes);
    QFETCH(bool, opened);
    QFETCH(QString, problem);
    QFETCH(QString, outcomeLine);

    QFile file(m_directory->filePath(u"file"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString directory = folder.isEmpty() ? QString() : m_directory->filePath(folder);

    RunRecord record;
    {
        std::unique_ptr<FileSizeLimit> limit;
        if (roomForBytes >= 0) {
            limit = std::make_unique<FileSizeLimit>(rlim_t(roomForBytes));
            QVERIFY(limit->isSet());
        }
        QCOMPARE(record.open(directory.toStdString(), writeCommand.argv()), opened);
        for (int block = 0; block < 200; ++block) {
            const QByteArray line = "Wrote block " + QByteArray::number(block) + " of the image\n";
            record.output(line.constData(), std::size_t(line.size()));
        }
        record.end("exit status 0", "exit status 0");
    }

    const QString path = QString::fromStdString(record.path());
    QCOMPARE(path.isEmpty(), !opened);
    QCOMPARE(QString::fromStdString(record.problem()),
             problem.replace(u"{test}"_s, m_directory->path()).replace(u"{record}"_s, path));
    if (!opened)
        QVERIFY(directory.isEmpty() || !QFileInfo::exists(directory));
    if (outcomeLine.isEmpty())
        return;
    const QList<QByteArray> lines = readFile(path).split('\n');
    QVERIFY(lines.size() > 3);
    QCOMPARE(QString::fromLatin1(lines.at(2).trimmed()), outcomeLine);
}

void TestRunRecord::refusesFoldersOthersCouldChange_data()
{
    QTest::addColumn<QString>("change"); // what is done to which folder: "state link", "runs 0777", ...
    QTest::addColumn<QString>("problem"); // {state}: the state folder, {runs}: the records' folder

    QTest::newRow("records' folder is a link") << u"runs link"_s << u"the folder {runs} is a link"_s;
    QTest::newRow("state folder is a link") << u"state link"_s << u"the folder {state} is a link"_s;
    QTest::newRow("state folder writable by anyone") << u"state 0777"_s << u"the folder {state} can be written by other users"_s;
    QTest::newRow("records' folder writable by its group") << u"runs 0770"_s << u"the folder {runs} can be written by other users"_s;
    QTest::newRow("records' folder is a file") << u"runs file"_s << u"{runs} is not a folder"_s;
    QTest::newRow("records' folder belongs to another user") << u"runs owner"_s << u"the folder {runs} belongs to another user (65534)"_s;
}

// Another user who may write in the state folder, or who made it, could put a link or a folder of
// their own where the records go: then records would be written elsewhere, and retention would
// remove what is there. Such a folder is not used at all, and the record says why; what lies where
// the link points stays as it was.
void TestRunRecord::refusesFoldersOthersCouldChange()
{
    QFETCH(QString, change);
    QFETCH(QString, problem);

    QString state = m_directory->filePath(u"quellart"_s);
    QString runs = state + u"/runs"_s;
    QVERIFY(QDir().mkpath(runs));
    const QDir elsewhere(m_directory->filePath(u"elsewhere"_s));
    QVERIFY(elsewhere.mkpath(u"runs"_s));
    const qint64 old = QDateTime::currentSecsSinceEpoch() - 45 * 24 * 3600;
    const QStringList others{u"old.log"_s, u"run-000000001-20250101-000000.log"_s};
    for (const QString &name : others) {
        for (const QString &path : {elsewhere.filePath(name), elsewhere.filePath(u"runs/"_s + name)}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            const utimbuf dated{time_t(old), time_t(old)};
            QCOMPARE(utime(QFile::encodeName(path).constData(), &dated), 0);
        }
    }

    const QString target = change.startsWith(u"state"_s) ? state : runs;
    const QByteArray targetName = QFile::encodeName(target);
    if (change.endsWith(u"link"_s)) {
        QVERIFY(QDir(target).removeRecursively());
        QVERIFY(QFile::link(target == state ? elsewhere.path() : elsewhere.filePath(u"runs"_s), target));
    } else if (change.endsWith(u"file"_s)) {
        QVERIFY(QDir(target).removeRecursively());
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (change.endsWith(u"owner"_s)) {
        // Only root can give a folder away; anyone else meets a folder of root's.
        if (geteuid() == 0) {
            QCOMPARE(::chown(targetName.constData(), 65534, 65534), 0);
        } else {
            state = u"/var"_s;
            runs = u"/var/tmp"_s;
            problem = u"the folder {state} belongs to another user (0)"_s;
        }
    } else {
        QCOMPARE(::chmod(targetName.constData(), mode_t(change.section(u' ', 1).toUInt(nullptr, 8))), 0);
    }

    RunRecord record;
    QVERIFY(!record.open(runs.toStdString(), writeCommand.argv()));
    QCOMPARE(QString::fromStdString(record.problem()), problem.replace(u"{state}"_s, state).replace(u"{runs}"_s, runs));
    QCOMPARE(QString::fromStdString(record.path()), QString());
    for (const QString &name : others) {
        QVERIFY2(elsewhere.exists(name), qPrintable(name));
        QVERIFY2(elsewhere.exists(u"runs/"_s + name), qPrintable(name));
    }
    QCOMPARE(elsewhere.entryList(QDir::Files).size(), others.size());
    QCOMPARE(QDir(elsewhere.filePath(u"runs"_s)).entryList(QDir::Files).size(), others.size());
}

void TestRunRecord::liesInTheStateFolder_data()
{
    QTest::addColumn<QByteArray>("stateHome");
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QString>("directory");

    QTest::newRow("state home") << QByteArray("/s/state") << QByteArray("/home/u") << u"/s/state/quellart/runs"_s;
    QTest::newRow("state home not absolute") << QByteArray("state") << QByteArray("/home/u")
                                             << u"/home/u/.local/state/quellart/runs"_s;
    QTest::newRow("home alone") << QByteArray() << QByteArray("/home/u") << u"/home/u/.local/state/quellart/runs"_s;
    QTest::newRow("neither") << QByteArray() << QByteArray() << QString();
}

void TestRunRecord::liesInTheStateFolder()
{
    QFETCH(QByteArray, stateHome);
    QFETCH(QByteArray, home);
    QFETCH(QString, directory);

    const EnvironmentGuard stateHomeGuard("XDG_STATE_HOME", stateHome);
    const EnvironmentGuard homeGuard("HOME", home);
    QCOMPARE(QString::fromStdString(RunRecord::defaultDirectory()), directory);
}

QTEST_GUILESS_MAIN(TestRunRecord)
#include "test_runrecord.moc"
