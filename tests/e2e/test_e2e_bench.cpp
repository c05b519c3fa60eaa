#include "requirements.h"
#include "benchport.h"
#include "consolewindow.h"
#include "csvtable.h"
#include "environmentguard.h"
#include "fakeportevents.h"
#include "modaldriver.h"
#include "portcombobox.h"
#include "relayedrun.h"
#include "simulatedchip.h"
#include "stationfiles.h"
#include "statusbar.h"
#include "textfile.h"
#include "tform1.h"
#include "toolparams.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

QByteArray patternImage(int size)
{
    QByteArray image(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        image[i] = char(i * 13 + i / 256);
    return image;
}

QString sha256Of(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The bench log read back strictly: its header, then one line per run, every line as long as the
// header. Empty, with no header, when the log is missing or breaks a rule.
struct BenchLog
{
    explicit BenchLog(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        const std::optional<QList<QStringList>> rows = readCsv(file.readAll());
        if (!rows || rows->isEmpty())
            return;
        for (const QStringList &row : rows->mid(1)) {
            if (row.size() != rows->constFirst().size())
                return;
        }
        header = rows->constFirst();
        lines = rows->mid(1);
    }
    QString field(qsizetype line, const char *name) const { return lines.at(line).value(header.indexOf(QLatin1String(name))); }

    QStringList header;
    QList<QStringList> lines;
};

// What python's csv module, as a spreadsheet's import would, reads from the log; a bare LF outside a
// quoted field fails the script.
QList<QStringList> readAsSpreadsheet(const QString &path, QString *problem)
{
    QProcess python;
    python.start(QStringLiteral(QUELLART_PYTHON), {QStringLiteral(QUELLART_SPREADSHEET_READER), path});
    if (!python.waitForFinished(30000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        *problem = QString::fromUtf8(python.readAllStandardError()) + python.errorString();
        return {};
    }
    QList<QStringList> rows;
    for (const QJsonValue &row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue &field : row.toArray())
            fields << field.toString();
        rows << fields;
    }
    return rows;
}

int historyRows(const ConsoleWindow &console)
{
    return console.findChild<QTableView *>(QStringLiteral("history"))->model()->rowCount();
}

} // namespace

// Bench trials as an operator runs them, with the real stm32flash on simulated chips, each run
// leaving its line in the bench log.
class TestE2eBench : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void automaticWriteLeavesALinePerBoard_data();
    void automaticWriteLeavesALinePerBoard();
    void benchOfFourAtOnceThenThirtyInARow();
    void barcodeScannedAtWriteNumbersTheFirstBoard();
};

void TestE2eBench::automaticWriteLeavesALinePerBoard_data()
{
    QTest::addColumn<int>("boards");
    QTest::addColumn<int>("unpluggedMidWrite"); // the board taken away while written; 0 for none
    QTest::newRow("four boards, all written") << 4 << 0;
    QTest::newRow("the third of four unplugged mid-write") << 4 << 3;
}

// The console's first board is its own run; every next one is written as it is plugged in, once,
// with its history line and its bench-log line.
void TestE2eBench::automaticWriteLeavesALinePerBoard()
{
    QFETCH(int, boards);
    QFETCH(int, unpluggedMidWrite);
    const QByteArray image = patternImage(4 * 1024);
    QTemporaryDir files;
    const QString firmware = files.filePath(QStringLiteral("app.bin"));
    QVERIFY(writeFile(firmware, image));
    const QString benchLogPath = files.filePath(QStringLiteral("bench.csv"));
    const QString records = files.filePath(QStringLiteral("runs"));

    std::vector<std::unique_ptr<SimulatedChip>> chips;
    for (int board = 1; board <= boards; ++board) {
        SimulatedChip::Options options;
        // Paced, the board taken away is still being written when it goes.
        options.baud = board == unpluggedMidWrite ? 57600 : 0;
        chips.push_back(std::make_unique<SimulatedChip>(options));
        QVERIFY2(chips.back()->start(), qPrintable(chips.back()->errorString()));
    }
    // Every run goes through the first board's wrapper, which lives to the end.
    const QString tool = chips.front()->toolPath();
    BenchPort port;
    QVERIFY(port.plugIn(*chips.front()));
    FakePortEvents events;
    events.plug(usbAdapter(port.path(), QStringLiteral("1-1.4")));
    const QStringList arguments = flashjob::toolArguments(firmware, port.path());
    {
        RelayedRun run(tool, arguments, records, benchLogPath);
        ConsoleWindow console(tool, arguments, run.windowSocket());
        console.followPorts(&events);
        QSignalSpy ended(&console, &ConsoleWindow::toolEnded);
        console.show();
        QVERIFY(ended.wait(60000));
        console.findChild<QCheckBox *>(QStringLiteral("automaticWrite"))->setChecked(true);

        for (int board = 2; board <= boards; ++board) {
            events.unplug(port.path());
            QVERIFY(port.plugIn(*chips.at(board - 1)));
            events.plug(usbAdapter(port.path(), QStringLiteral("1-1.4")));
            if (board == unpluggedMidWrite) {
                // Erased, the board is being written.
                QTRY_VERIFY_WITH_TIMEOUT(chips.at(board - 1)->modemLog().contains(QStringLiteral("ERASE")), 30000);
                chips.at(board - 1).reset();
                events.unplug(port.path());
            }
            QVERIFY2(ended.wait(60000), qPrintable(QStringLiteral("board %1 was not written").arg(board)));
            QCOMPARE(ended.count(), board);
        }
        QCOMPARE(console.history().size(), boards);
        QCOMPARE(historyRows(console), boards);
        QCOMPARE(console.history().failed(), unpluggedMidWrite ? 1 : 0);
    }
    // The relay has ended: no line can come after these.
    const BenchLog log(benchLogPath);
    QVERIFY2(!log.header.isEmpty(), "the bench log is missing, or not strict RFC 4180");
    QCOMPARE(log.lines.size(), qsizetype(boards));
    for (int line = 0; line < boards; ++line) {
        const int board = line + 1;
        const bool written = board != unpluggedMidWrite;
        QCOMPARE(log.field(line, "result"), written ? QStringLiteral("written") : QStringLiteral("failed"));
        QCOMPARE(log.field(line, "failure").isEmpty(), written);
        QCOMPARE(log.field(line, "port"), port.path());
        QCOMPARE(log.field(line, "firmware SHA-256"), sha256Of(image));
        QVERIFY2(QFile::exists(log.field(line, "record")), qPrintable(log.field(line, "record")));
        if (!written)
            continue;
        QCOMPARE(log.field(line, "bytes verified"), QString::number(image.size()));
        QCOMPARE(chips.at(line)->flashContents().left(image.size()), image);
        QCOMPARE(chips.at(line)->modemLog().count(QStringLiteral("ERASE")), 1);
    }
}

// On the bench: four boards written at once from the main window, each in a console of its own, then
// thirty through one console by Write again. The bench log has a whole line for each of the 34 runs,
// read alike by the strict reader and by python's csv module, and the console counts its thirty.
void TestE2eBench::benchOfFourAtOnceThenThirtyInARow()
{
    constexpr int boardsAtOnce = 4;
    constexpr int boardsInARow = 30;
    QTemporaryDir state;
    QTemporaryDir runtime;
    QTemporaryDir files;
    const EnvironmentGuard stateHome("XDG_STATE_HOME", QFile::encodeName(state.path()));
    const EnvironmentGuard runtimeDir("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    // Each console ends once its run has, so none is left behind.
    const EnvironmentGuard endWhenDone("QUELLART_CONSOLE_EXIT_WHEN_DONE", "1");
    const QByteArray image = patternImage(4 * 1024 + 100);
    const QString firmware = files.filePath(QStringLiteral("bench image, v1.2.bin"));
    QVERIFY(writeFile(firmware, image));
    const QString benchLogPath = state.filePath(QStringLiteral("quellart/bench.csv"));

    std::vector<std::unique_ptr<SimulatedChip>> gang;
    for (int board = 0; board < boardsAtOnce; ++board) {
        SimulatedChip::Options options;
        // Paced, so that the four runs overlap.
        options.baud = 57600;
        gang.push_back(std::make_unique<SimulatedChip>(options));
        QVERIFY2(gang.back()->start(), qPrintable(gang.back()->errorString()));
    }
    {
        // Write looks the tool up on PATH each time: each board's is its own chip's wrapper.
        TForm1 form;
        form.show();
        form.StatusBar1->setPanelText(firmware);
        form.C_show->setChecked(true);
        ModalDriver driver;
        for (const auto &chip : gang) {
            const EnvironmentGuard toolPath("PATH", chip->searchPath().toLocal8Bit());
            form.ComboBox1->setEditText(chip->portPath());
            form.Button1->click();
        }
        QCOMPARE(driver.texts.size(), boardsAtOnce);
        QTRY_COMPARE_WITH_TIMEOUT(BenchLog(benchLogPath).lines.size(), qsizetype(boardsAtOnce), 90000);
    }

    SimulatedChip chip;
    QVERIFY2(chip.start(), qPrintable(chip.errorString()));
    const QStringList arguments = flashjob::toolArguments(firmware, chip.portPath());
    {
        RelayedRun run(chip.toolPath(), arguments, state.filePath(QStringLiteral("quellart/runs")), benchLogPath);
        ConsoleWindow console(chip.toolPath(), arguments, run.windowSocket());
        QSignalSpy ended(&console, &ConsoleWindow::toolEnded);
        console.show();
        QVERIFY(ended.wait(60000));
        for (int board = 2; board <= boardsInARow; ++board) {
            console.writeAgain();
            QMessageBox *reminder = nullptr;
            QTRY_VERIFY((reminder = console.findChild<QMessageBox *>(QStringLiteral("notice"))) && reminder->isVisible());
            reminder->button(QMessageBox::Ok)->click();
            QVERIFY2(ended.wait(60000), qPrintable(QStringLiteral("board %1 was not written").arg(board)));
        }
        QCOMPARE(console.findChild<QLabel *>(QStringLiteral("totals"))->text(), QStringLiteral("30 boards written"));
        QCOMPARE(historyRows(console), boardsInARow);
    }

    const BenchLog log(benchLogPath);
    QVERIFY2(!log.header.isEmpty(), "the bench log is missing, or not strict RFC 4180");
    QCOMPARE(log.lines.size(), qsizetype(boardsAtOnce + boardsInARow));
    QStringList gangPorts;
    for (const auto &board : gang)
        gangPorts << board->portPath();
    QStringList portsWritten;
    for (qsizetype line = 0; line < log.lines.size(); ++line) {
        portsWritten << log.field(line, "port");
        QCOMPARE(log.field(line, "result"), QStringLiteral("written"));
        QCOMPARE(log.field(line, "firmware"), firmware);
        QCOMPARE(log.field(line, "firmware SHA-256"), sha256Of(image));
        QCOMPARE(log.field(line, "device ID"), QStringLiteral("0x0410"));
        QCOMPARE(log.field(line, "bytes verified"), QString::number(image.size()));
        QVERIFY2(QFile::exists(log.field(line, "record")), qPrintable(log.field(line, "record")));
    }
    // The four ended in any order, each on its own port.
    QStringList firstFour = portsWritten.mid(0, boardsAtOnce);
    firstFour.sort();
    gangPorts.sort();
    QCOMPARE(firstFour, gangPorts);
    QCOMPARE(portsWritten.mid(boardsAtOnce), QStringList(boardsInARow, chip.portPath()));
    for (const auto &board : gang)
        QCOMPARE(board->flashContents().left(image.size()), image);
    QCOMPARE(chip.modemLog().count(QStringLiteral("ERASE")), boardsInARow);

    QString problem;
    const QList<QStringList> spreadsheet = readAsSpreadsheet(benchLogPath, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(spreadsheet, QList<QStringList>{log.header} + log.lines);
}

// A hidden Write on a station whose numbers come from a barcode: the scanner's burst in the main
// window's question numbers the board, through the real relay and stm32flash, with no console
// window to ask again; a user's own variable of the name the scan travels in is never taken.
void TestE2eBench::barcodeScannedAtWriteNumbersTheFirstBoard()
{
    QTemporaryDir state;
    QTemporaryDir runtime;
    QTemporaryDir files;
    StationFiles station;
    QVERIFY(station.writeStation("station = bench-9\nserial-offset = 0x700\nserial-format = ascii-hex:8\n"
                                 "serial-first = 1\nserial-last = 1000\nserial-source = barcode\n"));
    const EnvironmentGuard stationFile(StationFiles::stationFileVariable, QFile::encodeName(station.stationFile()));
    const EnvironmentGuard stateHome("XDG_STATE_HOME", QFile::encodeName(state.path()));
    const EnvironmentGuard runtimeDir("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const EnvironmentGuard users("QUELLART_SCANNED_SERIAL", "00000009");
    QByteArray image = patternImage(4 * 1024);
    image.replace(0x700, 8, QByteArray(8, char(0xff)));
    const QString firmware = files.filePath(QStringLiteral("app.bin"));
    QVERIFY(writeFile(firmware, image));
    SimulatedChip chip;
    QVERIFY2(chip.start(), qPrintable(chip.errorString()));
    const EnvironmentGuard toolPath("PATH", chip.searchPath().toLocal8Bit());

    TForm1 form;
    form.StatusBar1->setPanelText(firmware);
    form.ComboBox1->setEditText(chip.portPath());
    form.C_show->setChecked(false);
    QTimer::singleShot(0, &form, [] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog && dialog->objectName() == QStringLiteral("scanDialog"));
        auto *value = dialog->findChild<QLineEdit *>(QStringLiteral("scanValue"));
        QTest::keyClicks(value, QStringLiteral("0000002A"));
        QTest::keyClick(value, Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
    });
    ModalDriver driver;
    form.Button1Click();
    QCOMPARE(driver.texts.size(), 1);

    const QString benchLogPath = state.filePath(QStringLiteral("quellart/bench.csv"));
    QTRY_COMPARE_WITH_TIMEOUT(BenchLog(benchLogPath).lines.size(), qsizetype(1), 60000);
    const BenchLog log(benchLogPath);
    QCOMPARE(log.field(0, "result"), QStringLiteral("written"));
    QCOMPARE(log.field(0, "serial number"), QStringLiteral("0000002A"));
    QCOMPARE(log.field(0, "serial number state"), QStringLiteral("spent"));
    QByteArray numbered = image;
    numbered.replace(0x700, 8, QByteArrayLiteral("0000002A"));
    QCOMPARE(chip.flashContents().left(image.size()), numbered);
}

// The simulated chips are reached through links in /dev, where stm32flash looks for serial ports.
void TestE2eBench::initTestCase()
{
    QUELLART_REQUIRE_DEVICE_LINKS();
}

QTEST_MAIN(TestE2eBench)
#include "test_e2e_bench.moc"
