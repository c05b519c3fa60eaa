#include "serialportscan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A sysfs tree in a temporary folder, laid out as the kernel lays out /sys for tty devices.
class SysfsFixture
{
public:
    bool isValid() const { return m_root.isValid() && m_ok; }
    QByteArray root() const { return QFile::encodeName(m_root.path()); }

    // A tty whose device folder is devicePath (under devices/); its class entry links there.
    void addTty(const QString &devicePath, const QString &name, const QByteArray &type = {})
    {
        const QString folder = QStringLiteral("devices/%1/tty/%2").arg(devicePath, name);
        mkpath(folder);
        if (!type.isEmpty())
            write(folder + QStringLiteral("/type"), type);
        // The device link points from the tty folder up to the device that owns it.
        if (!devicePath.contains(QStringLiteral("virtual")))
            link(QStringLiteral("../../../%1").arg(devicePath.section(QLatin1Char('/'), -1)), folder + QStringLiteral("/device"));
        mkpath(QStringLiteral("class/tty"));
        link(QStringLiteral("../../") + folder, QStringLiteral("class/tty/") + name);
    }

    // The USB device folder with its descriptor strings.
    void addUsbDevice(const QString &devicePath, const QByteArray &vendor, const QByteArray &product,
                      const QByteArray &manufacturer, const QByteArray &productName, const QByteArray &serial)
    {
        mkpath(QStringLiteral("devices/") + devicePath);
        const QString at = QStringLiteral("devices/") + devicePath + QLatin1Char('/');
        write(at + QStringLiteral("idVendor"), vendor + '\n');
        write(at + QStringLiteral("idProduct"), product + '\n');
        write(at + QStringLiteral("manufacturer"), manufacturer + '\n');
        write(at + QStringLiteral("product"), productName + '\n');
        if (!serial.isEmpty())
            write(at + QStringLiteral("serial"), serial + '\n');
    }

    // An entry in the tty class that is a plain file, not a link to a device.
    void addPlainClassEntry(const QString &name)
    {
        mkpath(QStringLiteral("class/tty"));
        write(QStringLiteral("class/tty/") + name, "\n");
    }

private:
    void mkpath(const QString &relative) { m_ok &= QDir(m_root.path()).mkpath(relative); }
    void write(const QString &relative, const QByteArray &content)
    {
        QFile file(m_root.filePath(relative));
        m_ok &= file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }
    void link(const QString &target, const QString &relative)
    {
        m_ok &= QFile::link(target, m_root.filePath(relative));
    }

    QTemporaryDir m_root;
    bool m_ok = true;
};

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
    QTest::newRow("8250 port that exists") << "platform/serial8250" << "ttyS0" << QByteArray("4\n") << true;
    QTest::newRow("8250 port with no hardware") << "platform/serial8250" << "ttyS3" << QByteArray("0\n") << false;
    QTest::newRow("PNP serial port") << "pnp0/00:04" << "ttyS4" << QByteArray("4\n") << true;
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
    std::sort(ports.begin(), ports.end(), [](const auto &a, const auto &b) { return a.name < b.name; });
    QCOMPARE(ports.size(), 2);
    QCOMPARE(ports.at(0).name, QStringLiteral("/dev/ttyS0"));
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
// device's folder, tells them apart, in the list's label as well.
void TestSerialPortScan::identicalAdaptersDifferByWhereTheyArePlugged()
{
    SysfsFixture sysfs;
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
    QCOMPARE(ports.at(0).usbLocation, QStringLiteral("1-1.2"));
    QCOMPARE(ports.at(1).usbLocation, QStringLiteral("1-3"));
    QCOMPARE(ports::portLabel(ports.at(0)), QStringLiteral("/dev/ttyUSB0 \u2014 CP2102 USB to UART Bridge Controller at USB 1-1.2"));
    QCOMPARE(ports::portLabel(ports.at(1)), QStringLiteral("/dev/ttyUSB1 \u2014 CP2102 USB to UART Bridge Controller at USB 1-3"));
}

QTEST_GUILESS_MAIN(TestSerialPortScan)
#include "test_serialportscan.moc"
