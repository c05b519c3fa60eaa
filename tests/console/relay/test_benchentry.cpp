/*
 * Plays whole runs through the relay, with a shell script in the place of stm32flash, and then
 * reads back what the run left on disk: the CSV bench log and the run's record. The tests share
 * one order: the arguments, RunFirmware, startRun, BenchEntry, and last relayToEnd, which blocks
 * until the run is over, so that the files are read only after it. Expected outcomes come from
 * what the script prints, how it exits, and what happens to the port or the firmware file
 * meanwhile.
 */
#include "benchentry.h"
#include "csvtable.h"
#include "relayprotocol.h"
#include "runfirmware.h"
#include "runrecord.h"
#include "shellscript.h"
#include "toolrelay.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// The relay's own run, as quellart-console makes it for a hidden Write: a fake tool on a terminal,
// no window, the record and the line in the bench log.
class TestBenchEntry : public QObject
{
    Q_OBJECT
private slots:
    void relayWritesTheRunsLine_data();
    void relayWritesTheRunsLine();
    void recordSaysWhenTheLineIsNotKept();
    void boardUnpluggedDuringTheRunIsAFailure();
    void firmwareChangedUnderTheToolIsNoWrite_data();
    void firmwareChangedUnderTheToolIsNoWrite();
};

namespace {

// stm32flash's words for a write of the 20000 bytes of app.bin, with its progress rewritten in place.
const QByteArray writtenOutput = "printf 'stm32flash 0.7\\r\\n\\r\\nSize         : 20000\\r\\n"
                                 "Device ID    : 0x0410 (STM32F10xxx Medium-density)\\r\\n"
                                 "- Flash      : Up to 128KiB (size first sector: 4x1024)\\r\\n"
                                 "Write to memory\\r\\nErasing memory\\r\\n'\n"
                                 "for percent in 10.00 50.00; do printf '\\rWrote and verified address 0x08000100 (%s%%) ' $percent; done\n"
                                 "printf '\\rWrote and verified address 0x08004e20 (100.00%%) Done.\\r\\n\\r\\n'\n";

// A file that cannot be opened reads as empty, so a caller that needs the file must look for
// something in it, not just for something absent.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Holds the arguments in the form the exec calls take. The pointers in argv lead into the bytes of
// words, so the Run must outlive every use of argv and words must stay as it is once built.
struct Run
{
    std::vector<QByteArray> words;
    std::vector<char *> argv;

    explicit Run(const QStringList &arguments)
    {
        for (const QString &argument : arguments)
            words.push_back(QFile::encodeName(argument));
        // The non-const data() gives each word a buffer of its own before its address is taken,
        // and words no longer grows at this point.
        for (QByteArray &word : words)
            argv.push_back(word.data());
        // The null pointer ends the list; without it a reader of argv would run past the last
        // argument.
        argv.push_back(nullptr);
    }
};

} // namespace

void TestBenchEntry::relayWritesTheRunsLine_data()
{
    // An empty bytesWritten or device means that the line leaves the field empty, which is not the
    // same as a zero.
    QTest::addColumn<QByteArray>("toolBody"); // empty: no tool to start
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("bytesWritten");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("cause");

    // The size and the last progress address agree: 20000 is 0x4e20, and 0x08000000 + 0x4e20 is
    // the 0x08004e20 that the script prints with 100.00%.
    QTest::newRow("written") << writtenOutput << "written" << "" << "20000" << "STM32F10xxx Medium-density" << "";
    // The tool's own message is expected as the failure, in preference to the bare exit status 1.
    QTest::newRow("chip silent")
        << QByteArray("printf 'Size         : 20000\\r\\n\\r\\nFailed to init device, timeout.\\r\\n'\nexit 1\n")
        << "failed" << "Failed to init device, timeout." << "" << "" << "no-answer";
    // The script ends with status 0 right after announcing the write, with no progress and no
    // "Done.", so the status alone must not count as success.
    QTest::newRow("exit 0 without a finished write") << QByteArray("printf 'Write to memory\\r\\n'\n") << "failed"
                                                     << "exit status 0 without a finished write" << "" << ""
                                                     << "not-reported-done";
    // In the script $$ is the shell's own process number, so it kills itself before printing
    // anything and only the wait status is left to explain the failure.
    QTest::newRow("ended by a signal, silently") << QByteArray("kill -9 $$\n") << "failed"
                                                 << "killed by signal 9 (Killed)" << "" << "" << "tool-failed";
    // With an empty body the test writes no script, so the path leads to nothing and the start
    // fails with ENOENT, whose text ends the failure.
    QTest::newRow("tool missing") << QByteArray() << "failed" << "could not be started: No such file or directory"
                                  << "" << "" << "not-started";
    // The port named is none at all: the relay looks at it once the tool says it could not open it.
    QTest::newRow("port missing")
        << QByteArray("printf 'Error probing interface \"serial_posix\"\\r\\n"
                      "Failed to open port: /dev/ttyQuellartNone\\r\\n'\nexit 1\n")
        << "failed" << "Error probing interface \"serial_posix\"" << "" << "" << "port-missing";
}

void TestBenchEntry::relayWritesTheRunsLine()
{
    QFETCH(QByteArray, toolBody);
    QFETCH(QString, result);
    QFETCH(QString, failure);
    QFETCH(QString, bytesWritten);
    QFETCH(QString, device);
    QFETCH(QString, cause);
    QTemporaryDir folder;
    const QString tool = folder.filePath(QStringLiteral("stm32flash"));
    if (!toolBody.isEmpty())
        QVERIFY(writeShellScript(tool, toolBody));
    // A path that a spreadsheet would split, were it not quoted.
    const QString firmware = folder.filePath(QStringLiteral("app, \"v2\".bin"));
    // The size matches the "Size" that the scripts print, and the same bytes are hashed again
    // below, to compare with the hash in the line.
    const QByteArray image(20000, '\x5a');
    QFile file(firmware);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(image) == image.size());
    file.close();
    // Nothing in the test makes the state folder, so finding the log there shows that the relay
    // side creates missing folders.
    const QString log = folder.filePath(QStringLiteral("state/bench.csv"));

    Run run({tool, QStringLiteral("-v"), QStringLiteral("-w"), firmware, QStringLiteral("-i"),
             QStringLiteral("rts,-rts"), QStringLiteral("/dev/ttyQuellartNone")});
    // The same RunFirmware goes to startRun and to BenchEntry, so the size and hash in the line
    // belong to the file as this run knew it.
    relay::RunFirmware firmwareRead(run.argv.data());
    const relay::ToolTerminal started = relay::startRun(run.argv.data(), firmwareRead);
    relay::BenchEntry bench(QFile::encodeName(log).toStdString(), run.argv.data(), firmwareRead);
    relay::RunRecord record;
    QVERIFY(record.open(QFile::encodeName(folder.filePath(QStringLiteral("runs"))).toStdString(), run.argv.data()));
    relay::ConsoleLink console;
    relay::relayToEnd(started, console, record, bench);

    const std::optional<QList<QStringList>> rows = readCsv(readAll(log));
    QVERIFY(rows);
    // One header and one run. A failed check returns from the test, so at(0) and at(1) below are
    // reached only when both rows exist.
    QCOMPARE(rows->size(), 2);
    const QStringList &header = rows->at(0);
    const QStringList &line = rows->at(1);
    QCOMPARE(line.size(), header.size());
    // Fields are found by their header, so the order of the columns is free. The name must match
    // exactly: an unknown one gives index -1, which at() does not accept.
    const auto field = [&](const char *name) { return line.at(header.indexOf(QLatin1String(name))); };
    // The time of the run cannot be foreseen, so only its form is checked:
    // 2001-01-01T09:30:00+02:00 passes, while a time ending in Z or without an offset does not.
    static const QRegularExpression isoTime(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[+-]\\d\\d:\\d\\d$"));
    QVERIFY2(isoTime.match(field("started")).hasMatch(), qPrintable(field("started")));
    // Exactly two decimals after a point, whatever the locale: 0.04 passes, 0.4 and 0,04 do not.
    static const QRegularExpression seconds(QStringLiteral("^\\d+\\.\\d\\d$"));
    QVERIFY2(seconds.match(field("seconds")).hasMatch(), qPrintable(field("seconds")));
    QCOMPARE(field("result"), result);
    QCOMPARE(field("failure"), failure);
    QCOMPARE(field("cause"), cause);
    QCOMPARE(field("port"), QStringLiteral("/dev/ttyQuellartNone"));
    QCOMPARE(field("adapter location"), QString());
    // The comma and the quotes in the name must come back unchanged from the CSV, which holds only
    // if the writer quoted them.
    QCOMPARE(field("firmware"), firmware);
    QCOMPARE(field("firmware bytes"), QStringLiteral("20000"));
    QCOMPARE(field("firmware SHA-256"),
             QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Sha256).toHex()));
    QCOMPARE(field("bytes written"), bytesWritten);
    // The script's progress says "Wrote and verified", so one expected value serves both columns.
    QCOMPARE(field("bytes verified"), bytesWritten);
    QCOMPARE(field("device"), device);
    QCOMPARE(field("record"), QString::fromStdString(record.path()));

    // The record keeps the progress as its last state, on one line.
    const QByteArray kept = readAll(QString::fromStdString(record.path()));
    // The script prints three progress states, 10.00, 50.00 and 100.00, each after a carriage
    // return. One match in the record means that the later ones replaced the earlier; rows without
    // a finished write print none.
    QCOMPARE(kept.count("Wrote and verified"), bytesWritten.isEmpty() ? 0 : 1);
    QVERIFY(!kept.contains('\r'));
}

// A bench log that cannot be written costs the run nothing; its record says so.
void TestBenchEntry::recordSaysWhenTheLineIsNotKept()
{
    QTemporaryDir folder;
    const QString tool = folder.filePath(QStringLiteral("stm32flash"));
    QVERIFY(writeShellScript(tool, writtenOutput));
    const QString log = folder.filePath(QStringLiteral("bench.csv"));
    // A folder in the log's place makes opening it for writing fail with EISDIR, even for root,
    // where taking away permissions would not.
    QVERIFY(QDir().mkpath(log));
    Run run({tool, QStringLiteral("-w"), QStringLiteral("app.bin"), QStringLiteral("/dev/ttyQuellartNone")});
    relay::RunFirmware firmwareRead(run.argv.data());
    const relay::ToolTerminal started = relay::startRun(run.argv.data(), firmwareRead);
    relay::BenchEntry bench(QFile::encodeName(log).toStdString(), run.argv.data(), firmwareRead);
    relay::RunRecord record;
    QVERIFY(record.open(QFile::encodeName(folder.filePath(QStringLiteral("runs"))).toStdString(), run.argv.data()));
    relay::ConsoleLink console;
    const int status = relay::relayToEnd(started, console, record, bench);
    // The value returned is a wait status, not an exit code, hence the macros. It must still be
    // the tool's success although the log failed.
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const QByteArray kept = readAll(QString::fromStdString(record.path()));
    QVERIFY2(kept.contains("[This run is not in the bench log: cannot open the bench log " + QFile::encodeName(log)
                           + ": Is a directory]\n"),
             kept.constData());
    // The lost line must not change the verdict in the record either.
    QVERIFY2(kept.contains("Outcome: written (exit status 0) "), kept.constData());
}

// The window tells the relay that the run's port went away: the tool may still report a finished
// write, but the board holds part of the image at most, and its line says so.
void TestBenchEntry::boardUnpluggedDuringTheRunIsAFailure()
{
    QTemporaryDir folder;
    const QString tool = folder.filePath(QStringLiteral("stm32flash"));
    // Long enough for the relay to take the window's notice while the tool still runs.
    QVERIFY(writeShellScript(tool, "sleep 0.3\n" + writtenOutput));
    const QString log = folder.filePath(QStringLiteral("bench.csv"));
    Run run({tool, QStringLiteral("-v"), QStringLiteral("-w"), folder.filePath(QStringLiteral("app.bin")),
             QStringLiteral("/dev/ttyQuellartNone")});
    // The pair stands for the connection to the window: sockets[0] is the relay's end, sockets[1]
    // the window's.
    int sockets[2];
    QVERIFY(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) == 0);
    // The notice is sent before the relay runs and waits in the socket's buffer, so the test needs
    // no second thread to play the window.
    QCOMPARE(::write(sockets[1], &relay::protocol::unpluggedNotice, 1), ssize_t(1));

    relay::RunFirmware firmwareRead(run.argv.data());
    const relay::ToolTerminal started = relay::startRun(run.argv.data(), firmwareRead);
    relay::BenchEntry bench(QFile::encodeName(log).toStdString(), run.argv.data(), firmwareRead);
    relay::RunRecord record;
    QVERIFY(record.open(QFile::encodeName(folder.filePath(QStringLiteral("runs"))).toStdString(), run.argv.data()));
    relay::ConsoleLink console;
    console.window = sockets[0];
    // Both sockets stay open until this returns. Closing the window's end sooner would add an end
    // of file to what the relay reads, and the test would no longer be about the notice alone.
    relay::relayToEnd(started, console, record, bench);
    ::close(sockets[0]);
    ::close(sockets[1]);

    const std::optional<QList<QStringList>> rows = readCsv(readAll(log));
    QVERIFY(rows);
    QCOMPARE(rows->size(), 2);
    const QStringList &header = rows->at(0);
    const auto field = [&](const char *name) { return rows->at(1).at(header.indexOf(QLatin1String(name))); };
    QCOMPARE(field("result"), QStringLiteral("failed"));
    // The script itself prints a complete write and exits with 0, so this failure can come only
    // from the notice.
    QCOMPARE(field("failure"), QStringLiteral("the board was unplugged while the tool ran"));
    QVERIFY(readAll(QString::fromStdString(record.path())).contains("The board was unplugged while the tool ran."));
}

// The tool reads the firmware as it writes it. A file that is not the same at the run's end as at
// its start went into the board in part at most, whatever the tool reports: the line names the
// bytes read before the tool started, and says that the file changed.
void TestBenchEntry::firmwareChangedUnderTheToolIsNoWrite_data()
{
    QTest::addColumn<QByteArray>("change"); // shell commands, in the firmware's folder, as the tool starts
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("failure");

    const QString changed = QStringLiteral("the firmware file changed while the tool wrote it: the board holds an "
                                           "unknown mix of the old and the new file");
    // The control row: it shows that a run over an untouched file is not taken for a change.
    QTest::newRow("unchanged") << QByteArray() << "written" << "";
    // The new file is also 20000 bytes long, so comparing sizes would miss it.
    QTest::newRow("replaced as the tool starts") << QByteArray("/bin/mv new.bin app.bin\n") << "failed" << changed;
    // The file stays the same one but grows by a byte, from 20000 to 20001.
    QTest::newRow("written to in place") << QByteArray("printf x >> app.bin\n") << "failed" << changed;
    // Size and contents stay equal and only the file's times differ. That is enough for a failure,
    // so comparing hashes alone would not satisfy this row.
    QTest::newRow("touched, same bytes") << QByteArray("/usr/bin/touch -d '2001-01-01' app.bin\n") << "failed" << changed;
}

void TestBenchEntry::firmwareChangedUnderTheToolIsNoWrite()
{
    QFETCH(QByteArray, change);
    QFETCH(QString, result);
    QFETCH(QString, failure);
    QTemporaryDir folder;
    const QString tool = folder.filePath(QStringLiteral("stm32flash"));
    // The script first enters the firmware's folder, because the changes name their files without
    // a path. The change comes before the output, so it is done by the time the tool reports its
    // write.
    QVERIFY(writeShellScript(tool, "cd '" + QFile::encodeName(folder.path()) + "'\n" + change + writtenOutput));
    const QByteArray image(20000, '\x5a');
    const QByteArray other(20000, '\x33');
    for (const auto &[name, bytes] : {std::pair("app.bin", image), std::pair("new.bin", other)}) {
        // The file lives for one turn of the loop; its destructor flushes and closes it, so both
        // images are on disk before the tool starts.
        QFile file(folder.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    const QString log = folder.filePath(QStringLiteral("bench.csv"));
    Run run({tool, QStringLiteral("-v"), QStringLiteral("-w"), folder.filePath(QStringLiteral("app.bin")),
             QStringLiteral("/dev/ttyQuellartNone")});
    relay::RunFirmware firmwareRead(run.argv.data());
    const relay::ToolTerminal started = relay::startRun(run.argv.data(), firmwareRead);
    relay::BenchEntry bench(QFile::encodeName(log).toStdString(), run.argv.data(), firmwareRead);
    relay::RunRecord record;
    // The record is left unopened here: this test looks only at the line in the bench log.
    relay::ConsoleLink console;
    relay::relayToEnd(started, console, record, bench);

    const std::optional<QList<QStringList>> rows = readCsv(readAll(log));
    QVERIFY(rows);
    QCOMPARE(rows->size(), 2);
    const QStringList &header = rows->at(0);
    const auto field = [&](const char *name) { return rows->at(1).at(header.indexOf(QLatin1String(name))); };
    QCOMPARE(field("result"), result);
    QCOMPARE(field("failure"), failure);
    // The hash is that of the first image in every row, even where app.bin holds the other bytes
    // by the end of the run.
    QCOMPARE(field("firmware SHA-256"),
             QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Sha256).toHex()));
}

QTEST_GUILESS_MAIN(TestBenchEntry)
#include "test_benchentry.moc"
