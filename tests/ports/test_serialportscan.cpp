/*
 * Fills a made-up sysfs tree, scans its root with scanSerialPorts and compares the ports that come
 * back with the entries that were added. The tests that use SysfsFixture check isValid after the
 * last entry and before the scan, so a tree that could not be built shows up as such and not as a
 * wrong list. One test takes a single terminal per data row, two build trees with two ports and
 * compare single fields, and one scans an empty folder.
 */
#include "serialportscan.h"
#include "sysfsfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Sorted, so that the comparison does not depend on the order in which the scan finds the entries.
QStringList sortedNames(const QList<ports::SerialPortDetails> &ports)
{
    QStringList names;
    for (const auto &port : ports)
        names << port.name;
    names.sort();
    return names;
}

} // namespace

class TestSerialPortScan : public QObject
{
    Q_OBJECT
private slots:
    void listsRealPortsOnly_data();
    void listsRealPortsOnly();
    void usbPortsCarryTheirDeviceFacts();
    void missingTreeGivesNoPorts();
    void identicalAdaptersDifferByWhereTheyArePlugged();
};

void TestSerialPortScan::listsRealPortsOnly_data()
{
    QTest::addColumn<QString>("devicePath");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<bool>("listed");
    QTest::newRow("virtual console") << "virtual/tty" << "tty0" << QByteArray() << false;
    QTest::newRow("pseudo-terminal master") << "virtual/tty" << "ptmx" << QByteArray() << false;
    // This row and the next share their parent folder and differ in the type text: "4" is listed,
    // "0" is not. The rows with no type text show that its absence alone decides nothing, as tty0
    // is left out and ttyUSB0 is listed.
    QTest::newRow("8250 port that exists") << "platform/serial8250" << "ttyS0" << QByteArray("4\n") << true;
    QTest::newRow("8250 port with no hardware") << "platform/serial8250" << "ttyS3" << QByteArray("0\n") << false;
    QTest::newRow("PNP serial port") << "pnp0/00:04" << "ttyS4" << QByteArray("4\n") << true;
    // The device path ends in a ttyUSB0 folder below the interface 1-2:1.0, while the ttyACM0 row
    // ends at the interface itself. The scan has to accept both depths.
    QTest::newRow("USB serial adapter") << "pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/ttyUSB0" << "ttyUSB0"
                                        << QByteArray() << true;
    QTest::newRow("USB modem class") << "pci0000:00/0000:00:14.0/usb1/1-3/1-3:1.0" << "ttyACM0" << QByteArray()
                                     << true;
    QTest::newRow("on-chip UART") << "platform/fe201000.serial" << "ttyAMA0" << QByteArray() << true;
}

void TestSerialPortScan::listsRealPortsOnly()
{
    QFETCH(QString, devicePath);
    QFETCH(QString, name);
    QFETCH(QByteArray, type);
    QFETCH(bool, listed);
    SysfsFixture sysfs;
    sysfs.addTty(devicePath, name, type);
    // Present in each row and in no expected list, so the scan has to pass over it without losing
    // the entry beside it.
    sysfs.addPlainClassEntry(QStringLiteral("not-a-link"));
    QVERIFY(sysfs.isValid());
    const QStringList expected = listed ? QStringList{QStringLiteral("/dev/") + name} : QStringList();
    QCOMPARE(sortedNames(scanSerialPorts(sysfs.root())), expected);
}

void TestSerialPortScan::usbPortsCarryTheirDeviceFacts()
{
    SysfsFixture sysfs;
    sysfs.addUsbDevice(QStringLiteral("pci0000:00/0000:00:14.0/usb1/1-2"), "10c4", "ea60", "Silicon Labs",
                       "CP2102 USB to UART Bridge Controller", "0001");
    sysfs.addTty(QStringLiteral("pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/ttyUSB0"), QStringLiteral("ttyUSB0"));
    sysfs.addTty(QStringLiteral("platform/serial8250"), QStringLiteral("ttyS0"), "4\n");
    QVERIFY(sysfs.isValid());
    QList<ports::SerialPortDetails> ports = scanSerialPorts(sysfs.root());
    // After sorting, ttyS0 stands at 0 and ttyUSB0 at 1, because "S" comes before "U"; the checks
    // below rely on these places.
    std::sort(ports.begin(), ports.end(), [](const auto &a, const auto &b) { return a.name < b.name; });
    QCOMPARE(ports.size(), 2);
    QCOMPARE(ports.at(0).name, QStringLiteral("/dev/ttyS0"));
    // A port with no USB device above it has these fields empty. Facts carried over from the USB
    // port in the same scan would show here.
    QCOMPARE(ports.at(0).usbVidPid, QString());
    QCOMPARE(ports.at(0).description, QString());
    const ports::SerialPortDetails &usb = ports.at(1);
    QCOMPARE(usb.name, QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(usb.description, QStringLiteral("CP2102 USB to UART Bridge Controller"));
    QCOMPARE(usb.manufacturer, QStringLiteral("Silicon Labs"));
    QCOMPARE(usb.usbVidPid, QStringLiteral("10c4:ea60"));
    QCOMPARE(usb.serialNumber, QStringLiteral("0001"));
}

void TestSerialPortScan::missingTreeGivesNoPorts()
{
    QTemporaryDir empty;
    QCOMPARE(scanSerialPorts(QFile::encodeName(empty.path())).size(), 0);
}

// Two of the same adapter without serial numbers, one behind a hub: only the USB location, the
// adapter's own folder and not the hub's, tells them apart, in the list's label as well.
void TestSerialPortScan::identicalAdaptersDifferByWhereTheyArePlugged()
{
    SysfsFixture sysfs;
    // The hub has ids and a location of its own and lies on the path above the first adapter. A
    // scan that climbed past 1-1.2 to 1-1 would report the hub's facts.
    sysfs.addUsbDevice(QStringLiteral("pci0000:00/0000:00:14.0/usb1/1-1"), "05e3", "0608", "Genesys Logic", "USB2.0 Hub", {});
    for (const QString &device : {QStringLiteral("usb1/1-1/1-1.2"), QStringLiteral("usb1/1-3")}) {
        sysfs.addUsbDevice(QStringLiteral("pci0000:00/0000:00:14.0/") + device, "10c4", "ea60", "Silicon Labs",
                           "CP2102 USB to UART Bridge Controller", {});
    }
    sysfs.addTty(QStringLiteral("pci0000:00/0000:00:14.0/usb1/1-1/1-1.2/1-1.2:1.0/ttyUSB0"), QStringLiteral("ttyUSB0"));
    sysfs.addTty(QStringLiteral("pci0000:00/0000:00:14.0/usb1/1-3/1-3:1.0/ttyUSB1"), QStringLiteral("ttyUSB1"));
    QVERIFY(sysfs.isValid());
    QList<ports::SerialPortDetails> ports = scanSerialPorts(sysfs.root());
    std::sort(ports.begin(), ports.end(), [](const auto &a, const auto &b) { return a.name < b.name; });
    QCOMPARE(ports.size(), 2);
    // From usb1/1-1/1-1.2/1-1.2:1.0/ttyUSB0 the nearest USB device folder is 1-1.2, which is the
    // location expected.
    QCOMPARE(ports.at(0).usbLocation, QStringLiteral("1-1.2"));
    QCOMPARE(ports.at(1).usbLocation, QStringLiteral("1-3"));
    QCOMPARE(ports::portLabel(ports.at(0)), QStringLiteral("/dev/ttyUSB0 \u2014 CP2102 USB to UART Bridge Controller at USB 1-1.2"));
    QCOMPARE(ports::portLabel(ports.at(1)), QStringLiteral("/dev/ttyUSB1 \u2014 CP2102 USB to UART Bridge Controller at USB 1-3"));
}

QTEST_GUILESS_MAIN(TestSerialPortScan)
#include "test_serialportscan.moc"
