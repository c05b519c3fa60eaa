/*
 * Checks how a bench log line is formatted, and how it is appended to a file that other processes
 * may be using or that is unfit to be written. Formatting is compared byte for byte and then read
 * back as CSV. The append tests put real files, links, pipes, locks and forked writers in the way
 * and look at the reported problem and at what the file holds afterwards; an empty problem means
 * that the line was kept. One test also watches the moment of writing, through a replaced write()
 * that shares the global watch with it.
 */
#include "benchlog.h"
#include "csvtable.h"
#include "textfile.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

using runlog::BenchLine;

// Lets a BenchLine be a column of the test data tables.
Q_DECLARE_METATYPE(BenchLine)

namespace {

// The base that the tests change one aspect of at a time. The failure, the cause and the three
// facts about a numbered board stay unset, which is why the expected text has empty fields before
// the record and three at its end.
BenchLine fullLine()
{
    BenchLine line;
    line.started = "2026-12-16T18:20:05+01:00";
    line.centiseconds = 2641;
    line.result = "written";
    line.port = "/dev/ttyUSB0";
    line.adapterLocation = "1-1.2";
    line.adapterSerial = "A50285BI";
    line.deviceId = "0x0410";
    line.deviceName = "STM32F10xxx Medium-density";
    line.firmware = "/home/u/fw/app.bin";
    line.firmwareBytes = 20000;
    line.firmwareSha256 = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    line.bytesWritten = 20000;
    line.bytesVerified = 20000;
    line.record = "/home/u/.local/state/quellart/runs/run-000000001-20261216-182005.log";
    return line;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty too, so a comparison with empty bytes does not
    // show that the file exists.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every write into the watched file, and whether another open of the file could lock it just then.
struct WriteWatch
{
    std::string path; // empty: nothing watched
    int writes = 0;
    int writesUnlocked = 0;
};
// Global because write() has a fixed signature and can be handed no state. Plain integers are
// enough as long as the watched writes come from one thread.
WriteWatch watch;

bool isWatched(int descriptor)
{
    struct stat written;
    struct stat watched;
    // Compares device and inode rather than names, so the file is recognised through whatever
    // descriptor it is written. The empty path is tested first, which spares all unwatched writes
    // the two stat calls. The path is looked up at each write, so a log that is created only
    // during the append is still recognised.
    return !watch.path.empty() && fstat(descriptor, &written) == 0 && stat(watch.path.c_str(), &watched) == 0
        && written.st_dev == watched.st_dev && written.st_ino == watched.st_ino;
}

} // namespace

// Stands in for the C library's write within this test, so that the moment the log is written can
// be looked at: whatever the timing, a write made without the lock is seen. Everything else is
// written as the system call writes it.
extern "C" ssize_t write(int descriptor, const void *bytes, size_t size)
{
    if (isWatched(descriptor)) {
        ++watch.writes;
        // A flock lock belongs to the open file, not to the process. A fresh open therefore
        // collides with the lock the writer holds in this same process, whereas a duplicate of its
        // descriptor would not.
        const int other = open(watch.path.c_str(), O_RDONLY | O_CLOEXEC);
        // Getting the lock means that nobody held it. A file that cannot be opened counts as
        // unlocked as well, so a check that could not be made does not pass as a good one.
        if (other < 0 || flock(other, LOCK_EX | LOCK_NB) == 0)
            ++watch.writesUnlocked;
        if (other >= 0)
            close(other);
    }
    // Calling write() here would call this function again. syscall() goes straight to the kernel
    // and reports failure as write() does, with -1 and errno.
    return syscall(SYS_write, descriptor, bytes, size);
}

class TestBenchLog : public QObject
{
    Q_OBJECT
private slots:
    void writesOneLineAsSpreadsheetsReadIt_data();
    void writesOneLineAsSpreadsheetsReadIt();
    void headerComesFirstInANewLog();
    void writersEndingTogetherNeverMixTheirLines();
    void saysWhyTheLineIsNotKept_data();
    void saysWhyTheLineIsNotKept();
    void givesUpALockHeldTooLong_data();
    void givesUpALockHeldTooLong();
    void writesOnlyUnderTheLock();
};

void TestBenchLog::writesOneLineAsSpreadsheetsReadIt_data()
{
    QTest::addColumn<BenchLine>("line");
    QTest::addColumn<QByteArray>("text");

    const QByteArray fullText = "2026-12-16T18:20:05+01:00,26.41,written,/dev/ttyUSB0,1-1.2,A50285BI,0x0410,"
                                "STM32F10xxx Medium-density,/home/u/fw/app.bin,20000,"
                                "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad,20000,20000,,,"
                                "/home/u/.local/state/quellart/runs/run-000000001-20261216-182005.log,,,\r\n";
    QTest::newRow("every fact known") << fullLine() << fullText;
    BenchLine comma = fullLine();
    comma.firmware = "/home/u/fw/app,v2.bin";
    // The replacement works on a copy, so fullText stays as it is for the rows below. A comma puts
    // the whole field in quotes, and the other fields keep their plain form.
    QTest::newRow("comma in the path") << comma << QByteArray(fullText).replace("/home/u/fw/app.bin", "\"/home/u/fw/app,v2.bin\"");
    BenchLine quote = fullLine();
    quote.firmware = "/home/u/fw/\"best\" app.bin";
    // Inside a quoted field each quote is doubled: "best" becomes ""best"".
    QTest::newRow("quotes in the path") << quote
                                        << QByteArray(fullText).replace("/home/u/fw/app.bin", "\"/home/u/fw/\"\"best\"\" app.bin\"");
    BenchLine breaks = fullLine();
    breaks.firmware = "/home/u/fw/a\r\nb\nc\r.bin";
    // CR LF, a lone LF and a lone CR are kept as they are within the quotes; only the CR LF
    // outside quotes ends the line.
    QTest::newRow("line breaks in the path")
        << breaks << QByteArray(fullText).replace("/home/u/fw/app.bin", "\"/home/u/fw/a\r\nb\nc\r.bin\"");
    BenchLine failed = fullLine();
    failed.result = "failed";
    failed.failure = "Failed to init device, timeout.";
    failed.cause = "no-answer";
    // 5 hundredths must come out as 0.05, not 0.5: the fraction is padded to two digits.
    failed.centiseconds = 5;
    failed.deviceId.clear();
    failed.deviceName.clear();
    failed.bytesWritten.reset();
    failed.bytesVerified.reset();
    failed.adapterLocation.clear();
    failed.adapterSerial.clear();
    QTest::newRow("missing facts leave their fields empty")
        << failed
        << QByteArray("2026-12-16T18:20:05+01:00,0.05,failed,/dev/ttyUSB0,,,,,/home/u/fw/app.bin,20000,"
                      "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad,,,"
                      "\"Failed to init device, timeout.\",no-answer,"
                      "/home/u/.local/state/quellart/runs/run-000000001-20261216-182005.log,,,\r\n");
    // Nineteen empty fields and so eighteen commas: a time that was not measured stays empty and
    // does not become 0.00.
    QTest::newRow("nothing known") << BenchLine() << QByteArray(",,,,,,,,,,,,,,,,,,\r\n");
    // What a spreadsheet would run as a formula is written as text, in any field: the port and the
    // image as the user typed them, the failure that repeats them, the serial number an adapter
    // holds in its own memory.
    BenchLine formulas = fullLine();
    // A field whose first character is =, +, -, @, tab or CR gets an apostrophe in front and is
    // quoted even without a comma: -2 becomes "'-2". Quotes within it are still doubled, as in
    // this port.
    formulas.port = "=HYPERLINK(\"http://evil.example/x\",\"Click\")";
    formulas.firmware = "=1+2*3";
    formulas.adapterSerial = "@SUM(A1)";
    formulas.deviceName = "+1";
    formulas.deviceId = "-2";
    formulas.failure = "\t=1";
    formulas.record = "\r=2";
    formulas.result = "failed";
    QTest::newRow("formulas")
        << formulas
        << QByteArray("2026-12-16T18:20:05+01:00,26.41,failed,\"'=HYPERLINK(\"\"http://evil.example/x\"\",\"\"Click\"\")\","
                      "1-1.2,\"'@SUM(A1)\",\"'-2\",\"'+1\",\"'=1+2*3\",20000,"
                      "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad,20000,20000,\"'\t=1\",,\"'\r=2\",,,\r\n");
    BenchLine inside = fullLine();
    inside.firmware = "/home/u/fw/a=1+2.bin";
    inside.failure = "stm32flash: -w =x";
    // Only the first character decides. Neither field starts with a sign, so both stay without
    // apostrophe and quotes. The second replacement fills the empty failure field and leaves the
    // cause after it empty.
    QTest::newRow("formula signs inside a field are no formula")
        << inside
        << QByteArray(fullText).replace("/home/u/fw/app.bin", "/home/u/fw/a=1+2.bin").replace(",,,/home/u/.local", ",stm32flash: -w =x,,/home/u/.local");
    // A numbered board: its number, what became of it, and the bytes written, after the rest.
    BenchLine numbered = fullLine();
    // The number is text, and its leading zeros have to survive.
    numbered.serial = "0042";
    numbered.serialState = "spent";
    numbered.writtenSha256 = std::string(64, 'e');
    QTest::newRow("a numbered board")
        << numbered << QByteArray(fullText).replace(".log,,,\r\n", ".log,0042,spent," + QByteArray(64, 'e') + "\r\n");
    BenchLine zero = fullLine();
    zero.centiseconds = 0;
    zero.firmwareBytes = 0;
    zero.bytesWritten = 0;
    zero.bytesVerified = 0;
    // Known zeros are written as 0 and 0.00, in contrast to the unset values above, which leave
    // their fields empty.
    QTest::newRow("zero is a fact")
        << zero
        << QByteArray("2026-12-16T18:20:05+01:00,0.00,written,/dev/ttyUSB0,1-1.2,A50285BI,0x0410,"
                      "STM32F10xxx Medium-density,/home/u/fw/app.bin,0,"
                      "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad,0,0,,,"
                      "/home/u/.local/state/quellart/runs/run-000000001-20261216-182005.log,,,\r\n");
}

// The line reads back as the fields it was made of, as many as the header names.
void TestBenchLog::writesOneLineAsSpreadsheetsReadIt()
{
    QFETCH(BenchLine, line);
    QFETCH(QByteArray, text);
    const QByteArray written = QByteArray::fromStdString(runlog::benchLogLine(line));
    QCOMPARE(written, text);
    // The header goes in front because a line has no meaning without it: it gives the number of
    // fields to expect and the place of the firmware column.
    const std::optional<QList<QStringList>> rows = readCsv(QByteArray::fromStdString(runlog::benchLogHeader()) + written);
    QVERIFY(rows);
    QCOMPARE(rows->size(), 2);
    QCOMPARE(rows->at(1).size(), rows->at(0).size());
    const QString firmware = QString::fromStdString(line.firmware);
    // The test for empty comes first because front() must not be called on an empty string, which
    // is what the row with nothing known has here.
    const bool formula = !firmware.isEmpty() && QStringLiteral("=+-@\t\r").contains(firmware.front());
    // The apostrophe is part of the stored field and not CSV syntax, so it is still there after
    // reading: =1+2*3 comes back as '=1+2*3.
    QCOMPARE(rows->at(1).at(rows->at(0).indexOf(QStringLiteral("firmware"))), formula ? u'\'' + firmware : firmware);
}

// A new log, and one left empty, get the header first; the folders are made for this user alone.
void TestBenchLog::headerComesFirstInANewLog()
{
    QTemporaryDir folder;
    // Neither state nor quellart exists yet, so the first append has to create both.
    const QString path = folder.filePath(QStringLiteral("state/quellart/bench.csv"));
    const std::string log = QFile::encodeName(path).toStdString();
    QCOMPARE(runlog::appendToBenchLog(log, fullLine()).problem, std::string());
    QCOMPARE(runlog::appendToBenchLog(log, fullLine()).problem, std::string());
    const QByteArray header = QByteArray::fromStdString(runlog::benchLogHeader());
    const QByteArray line = QByteArray::fromStdString(runlog::benchLogLine(fullLine()));
    QCOMPARE(readAll(path), header + line + line);
    QVERIFY(header.startsWith("started,seconds,result,port,"));
    QVERIFY(header.endsWith(",failure,cause,record,serial number,serial number state,written SHA-256\r\n"));
    // This is mode 0600. Qt reports the rights of the current user next to those of the owner, and
    // here they are the same person.
    QCOMPARE(QFile::permissions(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    // In Qt's permission bits 0x0070 stands for the group and 0x0007 for everyone else; none of
    // them may be set on the folder.
    QCOMPARE(QFile::permissions(folder.filePath(QStringLiteral("state/quellart"))) & 0x0077, QFileDevice::Permissions());

    QFile emptied(path);
    // The file still exists but holds nothing, so the header must depend on the log being empty
    // and not on its having just been created.
    QVERIFY(emptied.resize(0));
    QCOMPARE(runlog::appendToBenchLog(log, fullLine()).problem, std::string());
    QCOMPARE(readAll(path), header + line);
}

// Writers that end together append under the lock: every line arrives whole, none is lost, and the
// header comes once.
void TestBenchLog::writersEndingTogetherNeverMixTheirLines()
{
    QTemporaryDir folder;
    const std::string log = QFile::encodeName(folder.filePath(QStringLiteral("bench.csv"))).toStdString();
    constexpr int writers = 8;
    constexpr int linesEach = 40;
    int release[2];
    // The pipe is a starting gate: each child blocks reading it until no process holds the writing
    // end any more, and then all of them go on at nearly the same time.
    QCOMPARE(pipe(release), 0);
    std::vector<pid_t> children;
    for (int writer = 0; writer < writers; ++writer) {
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // The child inherits the writing end as well. If it kept it, its own read would never
            // see the end of the pipe and the test would hang.
            close(release[1]);
            char go;
            (void)!read(release[0], &go, 1);
            BenchLine line = fullLine();
            bool allKept = true;
            for (int i = 0; i < linesEach; ++i) {
                // Long enough that one write of it is no longer atomic by luck.
                line.firmware = "/fw/" + std::to_string(writer) + "/" + std::to_string(i) + "/" + std::string(8000, 'x');
                // Quotes, a comma and a line break within the field make sure that a torn or mixed
                // line spoils the parsing or the comparison below.
                line.failure = "line \"" + std::to_string(i) + "\",\r\nof " + std::to_string(writer);
                // The append stands left of && so that it runs for each line, even after an
                // earlier one was not kept.
                allKept = runlog::appendToBenchLog(log, line).problem.empty() && allKept;
            }
            // _exit() skips the destructors and exit handlers the child shares with the parent. A
            // normal return would carry on with the test in the child and remove the temporary
            // folder under the other writers. The exit status is all the parent learns from it.
            _exit(allKept ? 0 : 1);
        }
        children.push_back(child);
    }
    close(release[0]);
    close(release[1]); // every writer wakes at once
    for (pid_t child : children) {
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    const std::optional<QList<QStringList>> rows = readCsv(readAll(QString::fromStdString(log)));
    QVERIFY(rows);
    // 1 header and 8 * 40 = 320 lines make 321 rows; a second header would be one too many.
    QCOMPARE(rows->size(), 1 + writers * linesEach);
    QCOMPARE(rows->constFirst().join(u','), QString::fromStdString(runlog::benchLogHeader()).trimmed());
    QSet<QString> seen;
    const qsizetype firmware = rows->constFirst().indexOf(QStringLiteral("firmware"));
    const qsizetype failure = rows->constFirst().indexOf(QStringLiteral("failure"));
    for (qsizetype i = 1; i < rows->size(); ++i) {
        const QStringList &row = rows->at(i);
        QCOMPARE(row.size(), rows->constFirst().size());
        const QStringList place = row.at(firmware).split(u'/');
        // "/fw/3/7/xxx" splits into an empty part, "fw", "3", "7" and the filler. Part 2 is thus
        // the writer and part 3 the number of its line.
        QCOMPARE(place.size(), 5);
        // The failure has to name the same writer and line as the firmware path in its row, which
        // shows fields of two lines that were mixed.
        QCOMPARE(row.at(failure), QStringLiteral("line \"%1\",\r\nof %2").arg(place.at(3), place.at(2)));
        seen.insert(place.at(2) + u'/' + place.at(3));
    }
    // The row count alone would accept one line lost and another written twice; 320 different
    // pairs rule that out.
    QCOMPARE(seen.size(), writers * linesEach);
}

void TestBenchLog::saysWhyTheLineIsNotKept_data()
{
    QTest::addColumn<QString>("kind"); // what stands at the log's place
    // {folder} stands for the folder of the log. The reasons after the colon are the C library's
    // own error texts, so these rows rely on their English wording.
    QTest::addColumn<QString>("problem"); // {log}: the log's path
    QTest::newRow("no state folder") << "none"
                                     << "there is no folder for the bench log: neither XDG_STATE_HOME nor HOME is set";
    QTest::newRow("a link") << "link" << "cannot open the bench log {log}: Too many levels of symbolic links";
    // Opening a pipe for writing without waiting fails with this error while nobody reads it. With
    // a reader the open succeeds, so the "read fifo" row needs the file type to be looked at after
    // opening.
    QTest::newRow("a named pipe") << "fifo" << "cannot open the bench log {log}: No such device or address";
    QTest::newRow("a folder") << "folder" << "cannot open the bench log {log}: Is a directory";
    QTest::newRow("a file in the folder's place") << "file above" << "{folder} is not a folder";
    QTest::newRow("a named pipe that is read") << "read fifo" << "the bench log {log} is not a regular file";
    QTest::newRow("writable by others") << "0666" << "the bench log {log} can be written by other users";
    QTest::newRow("the folder writable by others") << "folder 0777" << "the folder {folder} can be written by other users";
    QTest::newRow("the folder a link") << "folder link" << "the folder {folder} is a link";
    QTest::newRow("another user's") << "owner" << "the bench log {log} belongs to another user (65534)";
}

// The line is given up, never waited for, and nothing is written through a link.
void TestBenchLog::saysWhyTheLineIsNotKept()
{
    QFETCH(QString, kind);
    QFETCH(QString, problem);
    QTemporaryDir folder;
    const QString parent = folder.filePath(QStringLiteral("quellart"));
    QString path = parent + QStringLiteral("/bench.csv");
    const QString elsewhere = folder.filePath(QStringLiteral("elsewhere.csv"));
    // mkpath() runs for every kind, since it stands first; the second condition only excuses its
    // failure where the folder is to be replaced by a file anyway.
    QVERIFY(QDir().mkpath(parent) || kind == QLatin1String("file above"));
    if (kind == QLatin1String("none"))
        path.clear();
    else if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(elsewhere, path));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else if (kind == QLatin1String("file above")) {
        QVERIFY(QDir(parent).removeRecursively());
        QFile file(parent);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QString folderPath = parent;
    int reader = -1;
    if (kind == QLatin1String("read fifo")) {
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        // With O_NONBLOCK this open returns at once although nobody writes yet. The descriptor
        // stays open during the append so that the pipe has a reader.
        reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(reader >= 0);
    } else if (kind == QLatin1String("0666")) {
        QVERIFY(writeFile(path, {}));
        // Set by chmod because the mode given at creation would be reduced by the umask.
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    } else if (kind == QLatin1String("folder 0777")) {
        QCOMPARE(::chmod(QFile::encodeName(parent).constData(), 0777), 0);
    } else if (kind == QLatin1String("folder link")) {
        QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("elsewhere"))));
        QVERIFY(QDir(parent).removeRecursively());
        // The target is a real, usable folder, so only the link itself can be the reason for the
        // refusal. A log created through it would show up in elsewhere.
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("elsewhere")), parent));
    } else if (kind == QLatin1String("owner")) {
        // Only root can give a file away; anyone else meets a folder of root's.
        if (geteuid() == 0) {
            QVERIFY(writeFile(path, {}));
            QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        } else {
            path = QStringLiteral("/var/tmp/bench.csv");
            folderPath = QStringLiteral("/var/tmp");
            // /var/tmp is normally writable by everyone too, so this row also expects the owner to
            // be reported before the permissions.
            problem = QStringLiteral("the folder {folder} belongs to another user (0)");
        }
    }
    // A file of its own that is not used stays as it was; nothing else is read, a named pipe above all.
    const bool regularFile = kind == QLatin1String("0666") || (kind == QLatin1String("owner") && geteuid() == 0);
    const QByteArray before = regularFile ? readAll(path) : QByteArray();
    const runlog::Appended appended = runlog::appendToBenchLog(QFile::encodeName(path).toStdString(), fullLine());
    QCOMPARE(QString::fromStdString(appended.problem),
             problem.replace(QStringLiteral("{log}"), path).replace(QStringLiteral("{folder}"), folderPath));
    QVERIFY(!QFile::exists(elsewhere));
    // For the other kinds there is no such folder, which QDir also reports as empty.
    QVERIFY(QDir(folder.filePath(QStringLiteral("elsewhere"))).isEmpty());
    if (regularFile)
        QCOMPARE(readAll(path), before);
    if (reader >= 0)
        ::close(reader);
}

// A reader may hold the log locked as long as it likes: the line is given up after a bounded wait,
// or at once when the console is asked to end, and the log stays as it was.
void TestBenchLog::givesUpALockHeldTooLong_data()
{
    QTest::addColumn<bool>("askedToEnd");
    QTest::newRow("held for longer than the wait") << false;
    QTest::newRow("asked to end while waiting") << true;
}

void TestBenchLog::givesUpALockHeldTooLong()
{
    QFETCH(bool, askedToEnd);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("quellart/bench.csv"));
    // The first append meets no lock. It creates the folder and the log that is then held.
    QCOMPARE(runlog::appendToBenchLog(QFile::encodeName(path).toStdString(), fullLine()).problem, std::string());
    const QByteArray before = readAll(path);
    const int held = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(held >= 0);
    // A shared lock, as a reader would take it, is enough to keep out an exclusive one. It counts
    // against the append although both run in this process, because the log is opened separately
    // here.
    QCOMPARE(::flock(held, LOCK_SH), 0);
    int endRequests[2];
    QCOMPARE(::pipe2(endRequests, O_CLOEXEC), 0);
    if (askedToEnd)
        QCOMPARE(::write(endRequests[1], "x", 1), ssize_t(1));

    QElapsedTimer clock;
    clock.start();
    const runlog::Appended appended = runlog::appendToBenchLog(QFile::encodeName(path).toStdString(), fullLine(), endRequests[0]);
    const qint64 waited = clock.elapsed();
    ::close(held);
    ::close(endRequests[0]);
    ::close(endRequests[1]);

    const QString expected = askedToEnd ? QStringLiteral("the console was asked to end while another program held the bench log %1 locked")
                                        : QStringLiteral("another program held the bench log %1 locked for 2 s");
    QCOMPARE(QString::fromStdString(appended.problem), expected.arg(path));
    // The wait must not end before its limit, and gets one second on top for a slow machine. When
    // asked to end, it has to return within a second.
    QVERIFY2(askedToEnd ? waited < 1000 : (waited >= runlog::benchLogLockWaitMs && waited < runlog::benchLogLockWaitMs + 1000),
             QByteArray::number(waited).constData());
    QCOMPARE(readAll(path), before);
}

// Another console's append may come at any moment: each write of the line, the header's too, is
// made while the log is locked.
void TestBenchLog::writesOnlyUnderTheLock()
{
    QTemporaryDir folder;
    const std::string path = QFile::encodeName(folder.filePath(QStringLiteral("quellart/bench.csv"))).toStdString();
    // Set before the log exists: nothing matches until the append has created the file, and from
    // then on its first write counts.
    watch.path = path;
    const bool bothKept = runlog::appendToBenchLog(path, fullLine()).problem.empty()
        && runlog::appendToBenchLog(path, fullLine()).problem.empty();
    // Taken out and reset before the first check, since a failing QVERIFY returns at once and
    // would leave the watch on for later writes.
    const WriteWatch seen = std::exchange(watch, {});
    QVERIFY(bothKept);
    // Two appends need at least one write each. Fewer would mean that the log was written in a way
    // the replaced write() does not see, and the zero below would prove nothing.
    QVERIFY(seen.writes >= 2);
    QCOMPARE(seen.writesUnlocked, 0);
}

// No application object is created, as nothing here needs an event loop.
QTEST_APPLESS_MAIN(TestBenchLog)
#include "test_benchlog.moc"
