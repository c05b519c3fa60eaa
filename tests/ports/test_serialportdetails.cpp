/*
 * Checks the two texts made from a serial port's details: the tool tip, with one labelled line per
 * known detail, and the one-line label. Each row supplies the details and the exact text expected,
 * with empty strings for what is unknown; the port name is the same throughout.
 */
#include "serialportdetails.h"

#include <QTest>

class TestSerialPortDetails : public QObject
{
    Q_OBJECT
private slots:
    void toolTip_data();
    void toolTip();
    void label_data();
    void label();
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
    // With no details the tool tip is empty; the port name alone does not produce a line.
    QTest::newRow("nothing known") << "" << "" << "" << "" << "";
    // An empty detail drops its whole line, and no newline is left at the end.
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
    // The values are matched to the struct's members by position, so reordering those members
    // would mix up the texts.
    QCOMPARE(ports::portToolTip({QStringLiteral("/dev/ttyUSB0"), description, manufacturer, vidPid, serial}), toolTip);
}

void TestSerialPortDetails::label_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("label");
    QTest::newRow("USB adapter") << "CP2102 USB to UART" << "1-1.2" << "/dev/ttyUSB0 \u2014 CP2102 USB to UART at USB 1-1.2";
    // Without a description the word "at" goes too: "USB 3-2" directly follows the dash.
    QTest::newRow("USB device without a product name") << "" << "3-2" << "/dev/ttyUSB0 \u2014 USB 3-2";
    QTest::newRow("described, place unknown") << "FT232R USB UART" << "" << "/dev/ttyUSB0 \u2014 FT232R USB UART";
    // With neither part known, the dash is left out as well.
    QTest::newRow("nothing known") << "" << "" << "/dev/ttyUSB0";
}

void TestSerialPortDetails::label()
{
    QFETCH(QString, description);
    QFETCH(QString, location);
    QFETCH(QString, label);
    ports::SerialPortDetails port;
    port.name = QStringLiteral("/dev/ttyUSB0");
    port.description = description;
    port.usbLocation = location;
    QCOMPARE(ports::portLabel(port), label);
}

QTEST_GUILESS_MAIN(TestSerialPortDetails)
#include "test_serialportdetails.moc"
