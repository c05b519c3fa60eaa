#include "requirements.h"
#include "benchport.h"
#include "consolewindow.h"
#include "relayedrun.h"
#include "simulatedchip.h"
#include "textfile.h"
#include "toolparams.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTableView>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Two boards, the bench port on the first, and the firmware file.
class Bench
{
public:
    bool setUp(const QByteArray &image)
    {
        if (!firstBoard.start() || !secondBoard.start()) {
            m_error = firstBoard.errorString() + u' ' + secondBoard.errorString();
            return false;
        }
        m_error = QStringLiteral("no folder for the firmware, or no link for the port");
        return m_files.isValid() && writeFirmware(image) && port.plugIn(firstBoard);
    }
    QString errorString() const { return m_error; }

    QString firmwarePath() const { return m_files.filePath(QStringLiteral("app.bin")); }
    bool writeFirmware(const QByteArray &bytes) const { return writeFile(firmwarePath(), bytes); }

    SimulatedChip firstBoard;
    SimulatedChip secondBoard;
    BenchPort port;

private:
    QTemporaryDir m_files;
    QString m_error;
};

} // namespace

// Two boards, one after the other, through one console: the second by Write again.
class TestE2eNextBoard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void writeAgainWritesTheNextBoard();
    void writeAgainRefusesAFileEmptiedSinceTheLastRun();
};

void TestE2eNextBoard::writeAgainWritesTheNextBoard()
{
    QByteArray image(20 * 1024 + 100, '\0');
    for (qsizetype i = 0; i < image.size(); ++i)
        image[i] = char(i * 7 + i / 256);
    Bench bench;
    QVERIFY2(bench.setUp(image), qPrintable(bench.errorString()));
    SimulatedChip &firstBoard = bench.firstBoard;
    SimulatedChip &secondBoard = bench.secondBoard;
    const QStringList arguments = flashjob::toolArguments(bench.firmwarePath(), bench.port.path());
    RelayedRun run(firstBoard.toolPath(), arguments);
    ConsoleWindow console(firstBoard.toolPath(), arguments, run.windowSocket());
    QSignalSpy ended(&console, &ConsoleWindow::toolEnded);
    console.show();
    const auto verdict = [&console] { return console.findChild<QLabel *>(QStringLiteral("verdict"))->text(); };
    const QString facts = QStringLiteral("%1 bytes written and verified").arg(image.size());

    QVERIFY(ended.wait(60000));
    QVERIFY2(verdict().contains(QLatin1String("0x0410")), qPrintable(verdict()));
    QVERIFY2(verdict().contains(facts), qPrintable(verdict()));
    QCOMPARE(firstBoard.flashContents().left(image.size()), image);
    QVERIFY(secondBoard.flashContents().left(image.size()) != image);

    // The next board goes where the first was, and the same command writes it.
    QVERIFY(bench.port.plugIn(secondBoard));
    console.findChild<QAbstractButton *>(QStringLiteral("writeAgainButton"))->click();
    QMessageBox *reminder = nullptr;
    QTRY_VERIFY((reminder = console.findChild<QMessageBox *>(QStringLiteral("notice"))) && reminder->isVisible());
    reminder->button(QMessageBox::Ok)->click();
    QVERIFY(ended.wait(60000));
    QCOMPARE(ended.count(), 2);
    QVERIFY2(verdict().contains(facts), qPrintable(verdict()));
    QCOMPARE(secondBoard.flashContents().left(image.size()), image);
    QCOMPARE(console.history().succeeded(), 2);
    QCOMPARE(console.findChild<QTableView *>(QStringLiteral("history"))->model()->rowCount(), 2);
    QVERIFY2(console.windowTitle().endsWith(QStringLiteral("2 boards written")), qPrintable(console.windowTitle()));
}

// stm32flash takes an empty file for an empty image: it erases the whole chip and exits 0. Emptied
// after the first board, the file reaches no second board.
void TestE2eNextBoard::writeAgainRefusesAFileEmptiedSinceTheLastRun()
{
    const QByteArray image(4 * 1024, '\x5a');
    Bench bench;
    QVERIFY2(bench.setUp(image), qPrintable(bench.errorString()));
    const QStringList arguments = flashjob::toolArguments(bench.firmwarePath(), bench.port.path());
    RelayedRun run(bench.firstBoard.toolPath(), arguments);
    ConsoleWindow console(bench.firstBoard.toolPath(), arguments, run.windowSocket());
    QSignalSpy ended(&console, &ConsoleWindow::toolEnded);
    console.show();
    QVERIFY(ended.wait(60000));
    QCOMPARE(console.history().succeeded(), 1);

    QVERIFY(bench.port.plugIn(bench.secondBoard));
    QVERIFY(bench.writeFirmware({}));
    console.writeAgain();
    QMessageBox *notice = nullptr;
    QTRY_VERIFY((notice = console.findChild<QMessageBox *>(QStringLiteral("notice"))) && notice->isVisible());
    QVERIFY2(notice->text().contains(QLatin1String("is empty. Nothing was written")), qPrintable(notice->text()));
    notice->button(QMessageBox::Ok)->click();

    // With the file right again, Write again asks and runs: no run was started in between, which
    // would still hold the window, and the history has no erased board in it.
    QVERIFY(bench.writeFirmware(image));
    console.writeAgain();
    QTRY_VERIFY((notice = console.findChild<QMessageBox *>(QStringLiteral("notice"))) && notice->isVisible());
    notice->button(QMessageBox::Ok)->click();
    QVERIFY(ended.wait(60000));
    QCOMPARE(ended.count(), 2);
    QCOMPARE(console.history().size(), 2);
    QCOMPARE(console.history().succeeded(), 2);
    QCOMPARE(bench.secondBoard.flashContents().left(image.size()), image);
}

// The simulated chip is reached through a link in /dev, where stm32flash looks for serial ports.
void TestE2eNextBoard::initTestCase()
{
    QUELLART_REQUIRE_DEVICE_LINKS();
}

QTEST_MAIN(TestE2eNextBoard)
#include "test_e2e_nextboard.moc"
