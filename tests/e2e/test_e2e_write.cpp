#include "requirements.h"
#include "simulatedchip.h"
#include "toollocator.h"
#include "toolparams.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

// The real stm32flash, started with the very arguments a Write builds, programs a simulated chip.
class TestE2eWrite : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void writesAndVerifiesTheImage_data();
    void writesAndVerifiesTheImage();
    void aWriteFindsTheWrappedToolOnTheSearchPath();
};

void TestE2eWrite::writesAndVerifiesTheImage_data()
{
    QTest::addColumn<int>("imageSize");
    QTest::addColumn<bool>("extendedErase");

    const struct {
        const char *name;
        int size;
    } images[] = {{"1 byte", 1}, {"one 1 KiB page and 1 byte", 1025}, {"64 KiB", 64 * 1024}};
    for (const bool extendedErase : {false, true}) {
        for (const auto &image : images) {
            QTest::addRow("%s, %s", image.name, extendedErase ? "Extended Erase" : "Erase")
                << image.size << extendedErase;
        }
    }
}

void TestE2eWrite::writesAndVerifiesTheImage()
{
    QFETCH(int, imageSize);
    QFETCH(bool, extendedErase);

    // No byte is 0xFF, so each one shows in the flash only if it was written. Nor is the first a
    // line end: stm32flash reads a file of line ends only as an empty Intel HEX file.
    QByteArray image(imageSize, Qt::Uninitialized);
    for (char &byte : image)
        byte = char(QRandomGenerator::global()->bounded(0xFF));
    while (image.front() == '\n' || image.front() == '\r')
        image.front() = char(QRandomGenerator::global()->bounded(0xFF));
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString firmwarePath = directory.filePath(QStringLiteral("firmware.bin"));
    QFile firmware(firmwarePath);
    QVERIFY(firmware.open(QIODevice::WriteOnly));
    QCOMPARE(firmware.write(image), qint64(image.size()));
    firmware.close();

    SimulatedChip::Options options;
    options.extendedErase = extendedErase;
    SimulatedChip chip(options);
    QVERIFY2(chip.start(), qPrintable(chip.errorString()));

    const SimulatedChip::ToolRun run = chip.runTool(flashjob::toolArguments(firmwarePath, chip.portPath()));
    const QByteArray output = run.standardOutput + run.standardError;
    QVERIFY2(run.finished, output.constData());
    QVERIFY2(run.exitCode == 0, output.constData());

    const QByteArray flash = chip.flashContents();
    QVERIFY2(flash.size() > image.size(), qPrintable(chip.errorString()));
    QCOMPARE(flash.left(image.size()), image);
    QCOMPARE(flash.mid(image.size()), QByteArray(flash.size() - image.size(), '\xff'));

    // RTS high then low (reset, then released into the bootloader) before the first 0x7F.
    QCOMPARE(chip.modemLog().mid(0, 3),
             (QStringList{QStringLiteral("RTS 1"), QStringLiteral("RTS 0"), QStringLiteral("SYNC")}));
}

// Window tests rely on this: the tool a Write looks up on PATH is the one that can reach the chip.
void TestE2eWrite::aWriteFindsTheWrappedToolOnTheSearchPath()
{
    SimulatedChip chip;
    QVERIFY2(chip.start(), qPrintable(chip.errorString()));
    QCOMPARE(flashjob::locateTool(flashjob::toolName(), {}, chip.searchPath()), chip.toolPath());
}

// The simulated chip is reached through a link in /dev, where stm32flash looks for serial ports.
void TestE2eWrite::initTestCase()
{
    QUELLART_REQUIRE_DEVICE_LINKS();
}

QTEST_GUILESS_MAIN(TestE2eWrite)
#include "test_e2e_write.moc"
