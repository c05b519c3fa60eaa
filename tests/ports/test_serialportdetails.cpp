#include "serialportdetails.h"

#include <QTest>

class TestSerialPortDetails : public QObject
{
    Q_OBJECT
private slots:
    void toolTip_data();
    void toolTip();
};

void TestSerialPortDetails::toolTip_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("manufacturer");
    QTest::addColumn<QString>("vidPid");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("USB adapter") << "CP2102 USB to UART Bridge Controller" << "Silicon Labs" << "10c4:ea60" << "0001"
                                 << "Description: CP2102 USB to UART Bridge Controller\nManufacturer: Silicon Labs\n"
                                    "USB VID:PID: 10c4:ea60\nSerial number: 0001";
    QTest::newRow("built-in port") << "ttyS0" << "" << "" << "" << "Description: ttyS0";
    QTest::newRow("nothing known") << "" << "" << "" << "" << "";
    QTest::newRow("no serial number") << "FT232R USB UART" << "FTDI" << "0403:6001" << ""
                                      << "Description: FT232R USB UART\nManufacturer: FTDI\nUSB VID:PID: 0403:6001";
}

void TestSerialPortDetails::toolTip()
{
    QFETCH(QString, description);
    QFETCH(QString, manufacturer);
    QFETCH(QString, vidPid);
    QFETCH(QString, serial);
    QFETCH(QString, toolTip);
    QCOMPARE(ports::portToolTip({QStringLiteral("/dev/ttyUSB0"), description, manufacturer, vidPid, serial}), toolTip);
}

QTEST_GUILESS_MAIN(TestSerialPortDetails)
#include "test_serialportdetails.moc"
