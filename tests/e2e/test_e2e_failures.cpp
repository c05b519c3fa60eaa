#include "requirements.h"
#include "consolewindow.h"
#include "csvtable.h"
#include "relayedrun.h"
#include "simulatedchip.h"
#include "toolparams.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The stm32flash processes that have this port on their command line.
QList<pid_t> toolsOnPort(const QString &port)
{
    QList<pid_t> tools;
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &process : processes) {
        bool isNumber = false;
        const pid_t pid = process.toInt(&isNumber);
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(process));
        if (!isNumber || !commandLine.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> words = commandLine.readAll().split('\0');
        if (words.value(0).endsWith("stm32flash") && words.contains(QFile::encodeName(port)))
            tools << pid;
    }
    return tools;
}

// The port a run is given.
enum class PortGiven {
    Chip,        // the simulated chip's
    Missing,     // one that does not exist
    RegularFile, // a file in its place
    Locked,      // the chip's, locked by another program as stm32flash locks a port it opens
};

// The bench log's line of the only run logged, by the header's names; empty when there is none yet.
QHash<QString, QString> onlyLine(const QString &benchLog)
{
    QFile log(benchLog);
    const std::optional<QList<QStringList>> rows = log.open(QIODevice::ReadOnly) ? readCsv(log.readAll()) : std::nullopt;
    QHash<QString, QString> line;
    if (rows && rows->size() == 2)
        for (qsizetype column = 0; column < rows->at(0).size(); ++column)
            line.insert(rows->at(0).at(column), rows->at(1).value(column));
    return line;
}

} // namespace

Q_DECLARE_METATYPE(SimulatedChip::Behaviour)
Q_DECLARE_METATYPE(PortGiven)

// The console's verdict and hint for the usual failures, with the real stm32flash and a simulated
// chip that misbehaves.
class TestE2eFailures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void consoleExplainsFailure_data();
    void consoleExplainsFailure();
    void endedConsoleCutsTheWrite_data();
    void endedConsoleCutsTheWrite();
    void firmwareRewrittenDuringTheWriteIsNoWrite();
};

void TestE2eFailures::consoleExplainsFailure_data()
{
    QTest::addColumn<SimulatedChip::Behaviour>("behaviour");
    QTest::addColumn<PortGiven>("port");
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QRegularExpression>("verdict");
    QTest::addColumn<QString>("facts");
    QTest::addColumn<QString>("hint"); // PORT stands for the port's path
    QTest::addColumn<QString>("cause"); // in the bench log
    const auto exactly = [](const QString &text) {
        return QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(text)));
    };
    const QByteArray image(1025, '\x5a');
    const QRegularExpression exitStatus1 = exactly(u"stm32flash failed with exit status 1."_s);
    QTest::newRow("chip does not answer") << SimulatedChip::Behaviour::Silent << PortGiven::Chip << image << exitStatus1
                                          << "Stopped after" << "The chip does not answer. Check that BOOT0 is high"
                                          << "no-answer";
    QTest::newRow("port does not exist") << SimulatedChip::Behaviour::Normal << PortGiven::Missing << image
                                         << exitStatus1 << "Stopped after"
                                         << "The port /dev/ttyQuellartNoSuchPort does not exist." << "port-missing";
    QTest::newRow("port is a regular file") << SimulatedChip::Behaviour::Normal << PortGiven::RegularFile << image
                                            << exitStatus1 << "Stopped after" << "PORT is not a serial port: it is a regular file."
                                            << "not-a-port";
    QTest::newRow("port locked by another program") << SimulatedChip::Behaviour::Normal << PortGiven::Locked << image
                                                    << exitStatus1 << "Stopped after" << "The port PORT is in use by another program" << "port-busy";
    QTest::newRow("chip refuses the erase") << SimulatedChip::Behaviour::RefuseErase << PortGiven::Chip << image
                                            << exitStatus1 << "Chip STM32F10xxx Medium-density, device ID 0x0410."
                                            << "The chip refused to erase its flash, as a read-protected chip does."
                                            << "read-protected";
    QTest::newRow("image one byte larger than the flash")
        << SimulatedChip::Behaviour::Normal << PortGiven::Chip << QByteArray(128 * 1024 + 1, '\x5a')
        // The stop reaches stm32flash as soon as both sizes are out: before its erase, during it, or
        // after its first blocks, as the two processes happen to be scheduled; each is said as it is.
        << QRegularExpression(QRegularExpression::anchoredPattern(
               QRegularExpression::escape(u"Stopped: the image is 131073 bytes, but the chip's flash holds 131072 bytes. "_s)
               + u"stm32flash was stopped (before it erased or wrote anything: the chip is as it was"
                 u"|once it had begun to erase the chip, before it wrote any byte: the chip may be erased"
                 u"|after the erase, while it wrote: the chip holds the image's first [0-9]+ bytes)\\."_s))
        << "Chip STM32F10xxx Medium-density, device ID 0x0410." << "Check that the firmware was built for this chip."
        << "oversize";
    // stm32flash reads a file of line ends only as an empty Intel HEX file, and writes nothing of it.
    const QByteArray nothingWritten[][2] = {{"empty image", {}}, {"image of line ends only", "\n\r\n"}};
    for (const auto &[name, contents] : nothingWritten) {
        QTest::addRow("%s: erased, exit status 0, nothing written", name.constData())
            << SimulatedChip::Behaviour::Normal << PortGiven::Chip << contents
            << exactly(u"Failed: stm32flash ended with exit status 0, but it did not report a finished write. It last "
                       u"said: \"Write to memory\", \"Erasing memory\", \"Done.\""_s)
            << "Chip STM32F10xxx Medium-density, device ID 0x0410. Stopped after"
            << "The chip may be erased, or hold only part of the firmware." << "not-reported-done";
    }
}

// The verdict the window shows and the cause the bench log gives come from the one judgement.
void TestE2eFailures::consoleExplainsFailure()
{
    QFETCH(SimulatedChip::Behaviour, behaviour);
    QFETCH(PortGiven, port);
    QFETCH(QByteArray, image);
    QFETCH(QRegularExpression, verdict);
    QFETCH(QString, facts);
    QFETCH(QString, hint);
    QFETCH(QString, cause);

    SimulatedChip chip({behaviour, false, 0});
    QVERIFY2(chip.start(), qPrintable(chip.errorString()));
    QTemporaryDir files;
    QFile firmware(files.filePath(QStringLiteral("app.bin")));
    QVERIFY(firmware.open(QIODevice::WriteOnly));
    firmware.write(image);
    firmware.close();
    QString portPath = chip.portPath();
    if (port == PortGiven::Missing)
        portPath = QStringLiteral("/dev/ttyQuellartNoSuchPort");
    if (port == PortGiven::RegularFile) {
        portPath = files.filePath(QStringLiteral("not-a-port"));
        QFile file(portPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // stm32flash takes a POSIX lock on the port it opens, and finds one another program holds.
    const int holder = port == PortGiven::Locked ? ::open(QFile::encodeName(portPath).constData(), O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
    const auto release = qScopeGuard([holder] {
        if (holder >= 0)
            ::close(holder);
    });
    if (port == PortGiven::Locked)
        QVERIFY(holder >= 0 && ::lockf(holder, F_TLOCK, 0) == 0);
    const QString benchLog = files.filePath(QStringLiteral("bench.csv"));

    const QStringList arguments = flashjob::toolArguments(firmware.fileName(), portPath);
    RelayedRun run(chip.toolPath(), arguments, {}, benchLog);
    ConsoleWindow console(chip.toolPath(), arguments, run.windowSocket());
    QSignalSpy ended(&console, &ConsoleWindow::toolEnded);
    console.show();
    QVERIFY(ended.wait(60000));
    const QStringList shown = console.findChild<QLabel *>(QStringLiteral("verdict"))->text().split(QLatin1Char('\n'));
    // The verdict, what the tool reported of the chip and how far it got, the hint.
    QCOMPARE(shown.size(), 3);
    QVERIFY2(verdict.match(shown.at(0)).hasMatch(), qPrintable(shown.at(0)));
    QVERIFY2(shown.at(1).startsWith(facts), qPrintable(shown.at(1)));
    QVERIFY2(shown.at(2).startsWith(QString(hint).replace(QStringLiteral("PORT"), portPath)), qPrintable(shown.at(2)));
    // The relay appends the line once the window has its verdict.
    QTRY_VERIFY_WITH_TIMEOUT(!onlyLine(benchLog).isEmpty(), 10000);
    QCOMPARE(onlyLine(benchLog).value(QStringLiteral("cause")), cause);
}

// The console is asked to end, or killed, while stm32flash writes: stm32flash goes with it, the
// chip holds the start of the image only, and the record says how the run ended, or that it was cut.
void TestE2eFailures::endedConsoleCutsTheWrite_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("SIGTERM") << int(SIGTERM) << QStringLiteral("Outcome: stopped (killed by signal 15 (Terminated))");
    QTest::newRow("SIGKILL") << int(SIGKILL) << QStringLiteral("Outcome: cut: the console ended before the run did");
}

void TestE2eFailures::endedConsoleCutsTheWrite()
{
    QFETCH(int, signalNumber);
    QFETCH(QString, outcome);

    // Paced as a UART at 115200 baud, 64 KiB take several seconds to write.
    SimulatedChip chip({SimulatedChip::Behaviour::Normal, false, 0, 115200});
    QVERIFY2(chip.start(), qPrintable(chip.errorString()));
    QTemporaryDir files;
    QByteArray image(64 * 1024, Qt::Uninitialized);
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 7 + i / 256);
    QFile firmware(files.filePath(QStringLiteral("app.bin")));
    QVERIFY(firmware.open(QIODevice::WriteOnly));
    firmware.write(image);
    firmware.close();

    QProcess console;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_STATE_HOME"), files.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QUELLART_CONSOLE_EXIT_WHEN_DONE"), QStringLiteral("1"));
    console.setProcessEnvironment(environment);
    console.start(QStringLiteral(QUELLART_CONSOLE),
                  QStringList{chip.toolPath()} + flashjob::toolArguments(firmware.fileName(), chip.portPath()));
    const QDir runs(files.filePath(QStringLiteral("quellart/runs")));
    const auto record = [&runs] {
        const QStringList names = runs.entryList({QStringLiteral("*.log")}, QDir::Files);
        QFile file(runs.filePath(names.value(0)));
        return names.size() == 1 && file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    // The record holds the progress line until it ends: the chip says how far the write is.
    QTRY_VERIFY_WITH_TIMEOUT(chip.flashContents().startsWith(image.left(4096)), 30000);
    QVERIFY(record().contains(QStringLiteral("Erasing memory")));
    QCOMPARE(toolsOnPort(chip.portPath()).size(), 1);

    QCOMPARE(::kill(pid_t(console.processId()), signalNumber), 0);
    QVERIFY(console.waitForFinished(15000));
    QTRY_VERIFY_WITH_TIMEOUT(toolsOnPort(chip.portPath()).isEmpty(), 5000);

    const QByteArray flash = chip.flashContents();
    QVERIFY2(!flash.isEmpty(), qPrintable(chip.errorString()));
    QVERIFY(flash.startsWith(image.left(4096)));
    QVERIFY(!flash.startsWith(image));
    QCOMPARE(record().split(QLatin1Char('\n')).value(2).trimmed(), outcome);
    // Asked to end, the console ends the record with the progress as it stood last: some address
    // before the image's end (0x08010000). stm32flash prints a block's progress after reading it
    // back, so when the chip holds the first 4 KiB the line may still name 0x08000f00.
    static const QRegularExpression midWrite(QStringLiteral("\nWrote and verified address 0x0800[0-9a-f]{4} "));
    QVERIFY2(record().contains(midWrite) == (signalNumber != SIGKILL), qPrintable(record().right(600)));
    // Asked to end, the console logs the run as stopped; killed, it logs nothing, and the next
    // console logs the run as cut.
    const QHash<QString, QString> line = onlyLine(files.filePath(QStringLiteral("quellart/bench.csv")));
    QCOMPARE(line.isEmpty(), signalNumber == SIGKILL);
    if (signalNumber != SIGKILL)
        QCOMPARE(line.value(QStringLiteral("cause")), QStringLiteral("stopped"));
}

// The firmware file is written over while stm32flash, which reads it as it writes, is half-way: the
// chip holds a mix of the two files. The run is no write, and the bench log and the verdict say why;
// the line names the bytes that were read before the tool started.
void TestE2eFailures::firmwareRewrittenDuringTheWriteIsNoWrite()
{
    // Paced as a UART at 115200 baud, 64 KiB take several seconds to write.
    SimulatedChip chip({SimulatedChip::Behaviour::Normal, false, 0, 115200});
    QVERIFY2(chip.start(), qPrintable(chip.errorString()));
    QTemporaryDir files;
    QByteArray image(64 * 1024, Qt::Uninitialized);
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 7 + i / 256);
    QFile firmware(files.filePath(QStringLiteral("app.bin")));
    QVERIFY(firmware.open(QIODevice::WriteOnly) && firmware.write(image) == image.size());
    firmware.close();
    const QString benchLog = files.filePath(QStringLiteral("bench.csv"));

    const QStringList arguments = flashjob::toolArguments(firmware.fileName(), chip.portPath());
    RelayedRun run(chip.toolPath(), arguments, {}, benchLog);
    ConsoleWindow console(chip.toolPath(), arguments, run.windowSocket());
    QSignalSpy ended(&console, &ConsoleWindow::toolEnded);
    console.show();
    QTRY_VERIFY_WITH_TIMEOUT(chip.flashContents().startsWith(image.left(4096)), 30000);
    QVERIFY(ended.isEmpty());
    const QByteArray other(image.size(), '\x42');
    QVERIFY(firmware.open(QIODevice::WriteOnly | QIODevice::Truncate) && firmware.write(other) == other.size());
    firmware.close();
    QVERIFY(ended.wait(60000));

    const QByteArray flash = chip.flashContents().left(image.size());
    QVERIFY2(flash != image && flash != other, "the chip holds one whole file");
    QFile log(benchLog);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const std::optional<QList<QStringList>> rows = readCsv(log.readAll());
    QVERIFY(rows && rows->size() == 2);
    const auto field = [&](const char *name) { return rows->at(1).at(rows->at(0).indexOf(QLatin1String(name))); };
    QCOMPARE(field("result"), QStringLiteral("failed"));
    QVERIFY2(field("failure").startsWith(QStringLiteral("the firmware file changed while the tool wrote it")),
             qPrintable(field("failure")));
    QCOMPARE(field("cause"), QStringLiteral("firmware-changed"));
    QCOMPARE(field("firmware SHA-256"),
             QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Sha256).toHex()));
    QCOMPARE(console.findChild<QLabel *>(QStringLiteral("verdictHeading"))->text(), QStringLiteral("Write failed"));
    const QString verdict = console.findChild<QLabel *>(QStringLiteral("verdict"))->text();
    QVERIFY2(verdict.startsWith(QStringLiteral("Failed: app.bin changed while stm32flash wrote it")), qPrintable(verdict));
}

// The simulated chip is reached through a link in /dev, where stm32flash looks for serial ports.
void TestE2eFailures::initTestCase()
{
    QUELLART_REQUIRE_DEVICE_LINKS();
}

QTEST_MAIN(TestE2eFailures)
#include "test_e2e_failures.moc"
