#include "requirements.h"
#include "consolewindow.h"
#include "relayedrun.h"
#include "simulatedchip.h"
#include "toolparams.h"

#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(SimulatedChip::Behaviour)

// The console's verdict and hint for the usual failures, with the real stm32flash and a simulated
// chip that misbehaves.
class TestE2eFailures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void consoleExplainsFailure_data();
    void consoleExplainsFailure();
};

void TestE2eFailures::consoleExplainsFailure_data()
{
    QTest::addColumn<SimulatedChip::Behaviour>("behaviour");
    QTest::addColumn<bool>("realPort");
    QTest::addColumn<int>("imageSize");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("facts");
    QTest::addColumn<QString>("hint");
    QTest::newRow("chip does not answer") << SimulatedChip::Behaviour::Silent << true << 1025
                                          << "stm32flash failed with exit status 1."
                                          << "Stopped after" << "The chip does not answer. Check that BOOT0 is high";
    QTest::newRow("port does not exist") << SimulatedChip::Behaviour::Normal << false << 1025
                                         << "stm32flash failed with exit status 1."
                                         << "Stopped after" << "The port /dev/ttyQuellartNoSuchPort does not exist.";
    QTest::newRow("chip refuses the erase") << SimulatedChip::Behaviour::RefuseErase << true << 1025
                                            << "stm32flash failed with exit status 1."
                                            << "Chip STM32F10xxx Medium-density, device ID 0x0410."
                                            << "The chip refused the command, as a read-protected chip does.";
    QTest::newRow("image one byte larger than the flash")
        << SimulatedChip::Behaviour::Normal << true << 128 * 1024 + 1
        << "Failed: the image is 131073 bytes, but the chip's flash holds 131072 bytes. The last 1 byte was not written."
        << "Chip STM32F10xxx Medium-density, device ID 0x0410." << "Check that the firmware was built for this chip.";
    QTest::newRow("empty image: erased, exit status 0, nothing written")
        << SimulatedChip::Behaviour::Normal << true << 0
        << "Failed: stm32flash ended with exit status 0, but it did not report a finished write. It last said: "
           "\"Write to memory\", \"Erasing memory\", \"Done.\""
        << "Chip STM32F10xxx Medium-density, device ID 0x0410. Stopped after"
        << "The chip may be erased, or hold only part of the firmware.";
}

void TestE2eFailures::consoleExplainsFailure()
{
    QFETCH(SimulatedChip::Behaviour, behaviour);
    QFETCH(bool, realPort);
    QFETCH(int, imageSize);
    QFETCH(QString, verdict);
    QFETCH(QString, facts);
    QFETCH(QString, hint);

    SimulatedChip chip({behaviour, false, 0});
    QVERIFY2(chip.start(), qPrintable(chip.errorString()));
    QTemporaryDir files;
    QFile firmware(files.filePath(QStringLiteral("app.bin")));
    QVERIFY(firmware.open(QIODevice::WriteOnly));
    firmware.write(QByteArray(imageSize, '\x5a'));
    firmware.close();
    const QString port = realPort ? chip.portPath() : QStringLiteral("/dev/ttyQuellartNoSuchPort");

    const QStringList arguments = flashjob::toolArguments(firmware.fileName(), port);
    RelayedRun run(chip.toolPath(), arguments);
    ConsoleWindow console(chip.toolPath(), arguments, run.windowSocket());
    QSignalSpy ended(&console, &ConsoleWindow::toolEnded);
    console.show();
    QVERIFY(ended.wait(60000));
    const QStringList shown = console.findChild<QLabel *>(QStringLiteral("verdict"))->text().split(QLatin1Char('\n'));
    // The verdict, what the tool reported of the chip and how far it got, the hint.
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown.at(0), verdict);
    QVERIFY2(shown.at(1).startsWith(facts), qPrintable(shown.at(1)));
    QVERIFY2(shown.at(2).startsWith(hint), qPrintable(shown.at(2)));
}

// The simulated chip is reached through a link in /dev, where stm32flash looks for serial ports.
void TestE2eFailures::initTestCase()
{
    QUELLART_REQUIRE_DEVICE_LINKS();
}

QTEST_MAIN(TestE2eFailures)
#include "test_e2e_failures.moc"
