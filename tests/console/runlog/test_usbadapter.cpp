/*
 * Tests how a serial port's path leads to the USB adapter behind it, giving its place on the bus
 * and its serial number. Each row builds a small sysfs tree and a device folder under a temporary
 * root, then looks up one port there. The lookup is handed the root of that tree, so the result
 * does not depend on the machine's own adapters.
 */
#include "textfile.h"
#include "usbadapter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestUsbAdapter : public QObject
{
    Q_OBJECT
private slots:
    void readsTheAdapterFromSysfs_data();
    void readsTheAdapterFromSysfs();
};

void TestUsbAdapter::readsTheAdapterFromSysfs_data()
{
    QTest::addColumn<QString>("port"); // {dev}: a folder standing for /dev
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("serialNumber");
    QTest::newRow("USB serial adapter") << "{dev}/ttyUSB0" << "1-1.2" << "A50285BI";
    // The link's name has no entry under class/tty, so the link must be followed to ttyUSB0 first.
    QTest::newRow("through a link, as under /dev/serial/by-id") << "{dev}/by-id/usb-FTDI-if00" << "1-1.2" << "A50285BI";
    // No serial file is written for this adapter: the location is still found and only the serial
    // number stays empty.
    QTest::newRow("adapter without a serial number") << "{dev}/ttyACM0" << "3-4" << "";
    // No folder above this port has an idVendor, so both facts stay empty.
    QTest::newRow("built-in port") << "{dev}/ttyS0" << "" << "";
    QTest::newRow("pseudo-terminal") << "/dev/pts/7" << "" << "";
    QTest::newRow("no such port") << "{dev}/ttyUSB9" << "" << "";
}

// The facts live in the first folder above the port's device that has an idVendor, as in sysfs.
void TestUsbAdapter::readsTheAdapterFromSysfs()
{
    QFETCH(QString, port);
    QFETCH(QString, location);
    QFETCH(QString, serialNumber);
    QTemporaryDir root;
    const QDir sys(root.filePath(QStringLiteral("sys")));
    const QString usb = QStringLiteral("devices/pci0000:00/0000:00:14.0/usb1/1-1/1-1.2");
    const QString acm = QStringLiteral("devices/pci0000:00/0000:00:14.0/usb3/3-4");
    // The port lies two folders below its adapter here, but the device link of ttyACM0 leads to
    // just one below, so a climb of fixed height would miss one of them.
    QVERIFY(sys.mkpath(usb + QStringLiteral("/1-1.2:1.0/ttyUSB0/tty/ttyUSB0")));
    QVERIFY(sys.mkpath(acm + QStringLiteral("/3-4:1.0/tty/ttyACM0")));
    QVERIFY(sys.mkpath(QStringLiteral("devices/platform/serial8250/tty/ttyS0")));
    QVERIFY(sys.mkpath(QStringLiteral("class/tty")));
    // The hub above the adapter has an idVendor too: the nearest one is the adapter's.
    for (const QString &device : {QStringLiteral("devices/pci0000:00/0000:00:14.0/usb1/1-1"), usb, acm})
        QVERIFY(writeFile(sys.filePath(device + QStringLiteral("/idVendor")), "0403\n"));
    // sysfs ends its values with a line end, which must not become part of the serial number.
    QVERIFY(writeFile(sys.filePath(usb + QStringLiteral("/serial")), "A50285BI\n"));
    // A climb that went past the adapter would show up as location 1-1 and serial number HUB.
    QVERIFY(writeFile(sys.filePath(QStringLiteral("devices/pci0000:00/0000:00:14.0/usb1/1-1/serial")), "HUB\n"));
    // Makes the class/tty entry of a port, with a device link to its folder in the tree. The
    // entry's folder has to exist before the link can be put in it.
    const auto tty = [&](const QString &name, const QString &deviceFolder) {
        const QString entry = sys.filePath(QStringLiteral("class/tty/") + name);
        return sys.mkpath(QStringLiteral("class/tty/") + name)
            && QFile::link(sys.filePath(deviceFolder), entry + QStringLiteral("/device"));
    };
    QVERIFY(tty(QStringLiteral("ttyUSB0"), usb + QStringLiteral("/1-1.2:1.0/ttyUSB0")));
    QVERIFY(tty(QStringLiteral("ttyACM0"), acm + QStringLiteral("/3-4:1.0")));
    QVERIFY(tty(QStringLiteral("ttyS0"), QStringLiteral("devices/platform/serial8250")));

    const QDir dev(root.filePath(QStringLiteral("dev")));
    QVERIFY(dev.mkpath(QStringLiteral("by-id")));
    // Plain empty files are enough, as the facts come from names and links and not from the port
    // itself.
    for (const char *name : {"ttyUSB0", "ttyACM0", "ttyS0"})
        QVERIFY(writeFile(dev.filePath(QLatin1String(name)), ""));
    QVERIFY(QFile::link(dev.filePath(QStringLiteral("ttyUSB0")), dev.filePath(QStringLiteral("by-id/usb-FTDI-if00"))));

    // The placeholder is replaced in the row's local copy; /dev/pts/7 has none and is passed as it
    // is.
    const runlog::UsbAdapter adapter = runlog::usbAdapterOf(
        QFile::encodeName(port.replace(QStringLiteral("{dev}"), dev.path())).toStdString(),
        QFile::encodeName(sys.path()).toStdString());
    QCOMPARE(QString::fromStdString(adapter.location), location);
    QCOMPARE(QString::fromStdString(adapter.serialNumber), serialNumber);
}

QTEST_APPLESS_MAIN(TestUsbAdapter)
#include "test_usbadapter.moc"
