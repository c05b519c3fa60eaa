#include "requirements.h"
#include "csvtable.h"
#include "environmentguard.h"
#include "consolewindow.h"
#include "relayedrun.h"
#include "faketool.h"
#include "launchrequest.h"
#include "modaldriver.h"
#include "portcombobox.h"
#include "simulatedchip.h"
#include "statusbar.h"
#include "tform1.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(SimulatedChip::Behaviour)

namespace {

QByteArray randomImage(int size)
{
    QByteArray image(size, Qt::Uninitialized);
    for (char &byte : image)
        byte = char(QRandomGenerator::global()->bounded(0xff));
    return image;
}

} // namespace

// The window's Write, as a user drives it, flashing a simulated chip through the real stm32flash:
// the firmware path holds spaces and the port is typed into the box.
class TestE2eWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void hiddenWriteLeavesItsLineInTheBenchLog_data();
    void hiddenWriteLeavesItsLineInTheBenchLog();
    void shownWriteRunsTheToolInTheConsole();
    void emptyFirmwareNeverReachesTheTool();

private:
    // Presses Write with the given progress choice and returns the notices it showed; what the
    // Write launched is counted in m_launches.
    QStringList write(bool showProgress, const QString &firmwarePath);
    QString consoleLinkPath() const;

    std::unique_ptr<SimulatedChip> m_chip;
    std::unique_ptr<QTemporaryDir> m_files;
    std::unique_ptr<FakeTool> m_console;
    QString m_firmwarePath;
    QByteArray m_image;
    QByteArray m_savedPath;
    int m_launches = 0;
};

void TestE2eWindow::init()
{
    m_launches = 0;
    m_chip = std::make_unique<SimulatedChip>();
    QVERIFY2(m_chip->start(), qPrintable(m_chip->errorString()));
    m_files = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(m_files->path()).mkdir(QStringLiteral("My Firmware")));
    m_firmwarePath = m_files->filePath(QStringLiteral("My Firmware/app v2.bin"));
    m_image = randomImage(3000);
    QFile firmware(m_firmwarePath);
    QVERIFY(firmware.open(QIODevice::WriteOnly));
    firmware.write(m_image);
    // The console records what it was asked to run; the test then runs a real console on that.
    m_console = std::make_unique<FakeTool>(QStringLiteral("quellart-console"));
    QFile::remove(consoleLinkPath());
    QVERIFY(QFile::link(m_console->path(), consoleLinkPath()));
    m_savedPath = qgetenv("PATH");
    qputenv("PATH", m_chip->searchPath().toLocal8Bit());
}

void TestE2eWindow::cleanup()
{
    qputenv("PATH", m_savedPath);
    QFile::remove(consoleLinkPath());
    m_chip.reset();
}

QString TestE2eWindow::consoleLinkPath() const
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("quellart-console"));
}

QStringList TestE2eWindow::write(bool showProgress, const QString &firmwarePath)
{
    TForm1 form;
    form.setLauncher([this](const flashjob::LaunchRequest &request, QString *reason) {
        ++m_launches;
        return flashjob::startDetached(request, reason);
    });
    form.show();
    if (!QTest::qWaitForWindowActive(&form))
        return {QStringLiteral("<the window did not become active>")};
    form.StatusBar1->setPanelText(firmwarePath);
    form.ComboBox1->lineEdit()->clear();
    QTest::keyClicks(form.ComboBox1->lineEdit(), m_chip->portPath());
    form.C_show->setChecked(showProgress);
    ModalDriver driver;
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    return driver.texts;
}

void TestE2eWindow::hiddenWriteLeavesItsLineInTheBenchLog_data()
{
    QTest::addColumn<SimulatedChip::Behaviour>("behaviour");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("failure");
    QTest::newRow("written") << SimulatedChip::Behaviour::Normal << "written" << "";
    QTest::newRow("chip never answers") << SimulatedChip::Behaviour::Silent << "failed"
                                        << "Failed to init device, timeout.";
}

// Unseen, the tool runs under the real console, which leaves the run's line in the bench log: a
// board that failed is never silent.
void TestE2eWindow::hiddenWriteLeavesItsLineInTheBenchLog()
{
    QFETCH(SimulatedChip::Behaviour, behaviour);
    QFETCH(QString, result);
    QFETCH(QString, failure);
    m_chip = std::make_unique<SimulatedChip>(SimulatedChip::Options{behaviour, false, 0, 0});
    QVERIFY2(m_chip->start(), qPrintable(m_chip->errorString()));
    qputenv("PATH", m_chip->searchPath().toLocal8Bit());
    QFile::remove(consoleLinkPath());
    QVERIFY(QFile::link(QStringLiteral(QUELLART_CONSOLE), consoleLinkPath()));
    QTemporaryDir state;
    const EnvironmentGuard stateHome("XDG_STATE_HOME", QFile::encodeName(state.path()));

    QCOMPARE(write(false, m_firmwarePath).size(), 1);
    QCOMPARE(m_launches, 1);
    // The relay makes the log, then writes its header and line under a lock: a log that exists may
    // still be empty for a moment.
    const QString benchLogPath = state.filePath(QStringLiteral("quellart/bench.csv"));
    const auto readBenchLog = [&benchLogPath] {
        QFile benchLog(benchLogPath);
        return benchLog.open(QIODevice::ReadOnly) ? readCsv(benchLog.readAll()) : std::nullopt;
    };
    QTRY_VERIFY_WITH_TIMEOUT(readBenchLog().value_or(QList<QStringList>()).size() >= 2, 60000);
    const std::optional<QList<QStringList>> rows = readBenchLog();
    QVERIFY(rows);
    QCOMPARE(rows->size(), 2);
    const QStringList &header = rows->at(0);
    const QStringList &line = rows->at(1);
    QCOMPARE(line.size(), header.size());
    const auto field = [&](const char *name) { return line.at(header.indexOf(QLatin1String(name))); };
    QCOMPARE(field("result"), result);
    QCOMPARE(field("failure"), failure);
    QCOMPARE(field("port"), m_chip->portPath());
    QCOMPARE(field("firmware"), m_firmwarePath);
    QCOMPARE(field("firmware bytes"), QString::number(m_image.size()));
    QCOMPARE(field("firmware SHA-256"),
             QString::fromLatin1(QCryptographicHash::hash(m_image, QCryptographicHash::Sha256).toHex()));
    QVERIFY2(QFile::exists(field("record")), qPrintable(field("record")));
    if (behaviour != SimulatedChip::Behaviour::Normal)
        return;
    QCOMPARE(field("bytes written"), QString::number(m_image.size()));
    QCOMPARE(field("bytes verified"), QString::number(m_image.size()));
    QCOMPARE(field("device ID"), QStringLiteral("0x0410"));
    QCOMPARE(m_chip->flashContents().left(m_image.size()), m_image);
    QCOMPARE(m_chip->modemLog().mid(0, 3), (QStringList{"RTS 1", "RTS 0", "SYNC"}));
    QVERIFY(!m_console->hasRun());
}

void TestE2eWindow::shownWriteRunsTheToolInTheConsole()
{
    QCOMPARE(write(true, m_firmwarePath).size(), 1);
    QCOMPARE(m_launches, 1);
    const QStringList consoleArguments = m_console->waitForArguments();
    QCOMPARE(consoleArguments.mid(1, 3), (QStringList{"-v", "-w", m_firmwarePath}));

    RelayedRun run(consoleArguments.constFirst(), consoleArguments.mid(1));
    ConsoleWindow console(consoleArguments.constFirst(), consoleArguments.mid(1), run.windowSocket());
    QSignalSpy ended(&console, &ConsoleWindow::toolEnded);
    console.show();
    QVERIFY(ended.wait(60000));
    QCOMPARE(console.findChild<QProgressBar *>(QStringLiteral("progress"))->value(), 100);
    // The verdict, then the chip and the bytes as the tool reported them.
    const QStringList verdict = console.findChild<QLabel *>(QStringLiteral("verdict"))->text().split(QLatin1Char('\n'));
    QCOMPARE(verdict.size(), 2);
    QCOMPARE(verdict.at(0), QStringLiteral("stm32flash finished successfully."));
    QVERIFY2(verdict.at(1).startsWith(QStringLiteral("Chip STM32F10xxx Medium-density, device ID 0x0410. %1 bytes written "
                                                     "and verified in ")
                                          .arg(m_image.size())),
             qPrintable(verdict.at(1)));
    QCOMPARE(m_chip->flashContents().left(m_image.size()), m_image);
}

void TestE2eWindow::emptyFirmwareNeverReachesTheTool()
{
    QFile empty(m_files->filePath(QStringLiteral("empty.bin")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    const QStringList notices = write(true, empty.fileName());
    QCOMPARE(notices.size(), 1);
    QVERIFY2(notices.constFirst().contains(QStringLiteral("is empty")), qPrintable(notices.constFirst()));
    // A Write launches before the click that starts it returns: no launch later is left to wait for.
    QCOMPARE(m_launches, 0);
    QVERIFY(!m_console->hasRun());
    QCOMPARE(m_chip->modemLog(), QStringList());
}

// The simulated chip is reached through a link in /dev, where stm32flash looks for serial ports.
void TestE2eWindow::initTestCase()
{
    QUELLART_REQUIRE_DEVICE_LINKS();
}

QTEST_MAIN(TestE2eWindow)
#include "test_e2e_window.moc"
