#include "modaldriver.h"
#include "portcombobox.h"
#include "simulatedchip.h"
#include "statusbar.h"
#include "tform1.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

// The window's Write, as a user drives it, flashing a simulated chip through the real stm32flash.
class TestE2eWindow : public QObject
{
    Q_OBJECT
private slots:
    void hiddenWriteFlashesTheChip();
};

void TestE2eWindow::hiddenWriteFlashesTheChip()
{
    SimulatedChip chip;
    QVERIFY2(chip.start(), qPrintable(chip.errorString()));
    QTemporaryDir files;
    QVERIFY(QDir(files.path()).mkdir(QStringLiteral("My Firmware")));
    const QString firmwarePath = files.filePath(QStringLiteral("My Firmware/app v2.bin"));
    QByteArray image(3000, Qt::Uninitialized);
    for (char &byte : image)
        byte = char(QRandomGenerator::global()->bounded(0xff));
    QFile firmware(firmwarePath);
    QVERIFY(firmware.open(QIODevice::WriteOnly));
    firmware.write(image);
    firmware.close();

    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", chip.searchPath().toLocal8Bit());
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.StatusBar1->setPanelText(firmwarePath);
    form.ComboBox1->lineEdit()->clear();
    QTest::keyClicks(form.ComboBox1->lineEdit(), chip.portPath());
    form.C_show->setChecked(false);
    ModalDriver driver;
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    qputenv("PATH", savedPath);

    QCOMPARE(driver.texts.size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(chip.flashContents().left(image.size()), image, 30000);
    QCOMPARE(chip.modemLog().mid(0, 3), (QStringList{"RTS 1", "RTS 0", "SYNC"}));
}

QTEST_MAIN(TestE2eWindow)
#include "test_e2e_window.moc"
