/*
 * Builds a small sysfs tree for each row and checks which USB facts are read for a tty in it. One
 * test asks by tty name, then by device path after the devices are gone; the other asks by port
 * path, as a user would name it. Hubs in the tree carry facts of their own, so reading from the
 * wrong level gives a visibly wrong answer. Ports that are not on USB must give empty facts.
 */
#include "sysfsfixture.h"
#include "usbfacts.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Ends in a slash, so device paths are appended directly.
const QString pciController = QStringLiteral("pci0000:00/0000:00:14.0/");

QString text(const std::string &value)
{
    return QString::fromStdString(value);
}

// Encodes the name as the file system expects it, since the code under test takes plain byte
// strings.
std::string path(const QString &folder)
{
    return QFile::encodeName(folder).toStdString();
}

} // namespace

class TestUsbFacts : public QObject
{
    Q_OBJECT
private slots:
    void readsTheAdapterNotItsHubs_data();
    void readsTheAdapterNotItsHubs();
    void findsThePortThroughItsPath_data();
    void findsThePortThroughItsPath();
};

void TestUsbFacts::readsTheAdapterNotItsHubs_data()
{
    // Each entry is a full path below the controller, with its parent's path repeated in front,
    // because the folders of USB devices lie within each other.
    QTest::addColumn<QStringList>("usbDevices"); // outermost first; the last is the adapter
    QTest::addColumn<QString>("ttyDevice");
    QTest::addColumn<QString>("location");
    // The location is the name of the USB device folder, which is also the interface folder's name
    // up to the colon: "1-2:1.0" gives "1-2".
    QTest::newRow("adapter on a root port") << QStringList{QStringLiteral("usb1/1-2")}
                                            << pciController + "usb1/1-2/1-2:1.0/ttyUSB0" << "1-2";
    QTest::newRow("adapter behind one hub") << QStringList{QStringLiteral("usb1/1-1"), QStringLiteral("usb1/1-1/1-1.2")}
                                            << pciController + "usb1/1-1/1-1.2/1-1.2:1.0/ttyUSB0" << "1-1.2";
    // Each hub adds one number after a dot: port 4 of the hub at 3-1 is 3-1.4, and port 2 of the
    // next hub is 3-1.4.2.
    QTest::newRow("adapter behind two hubs")
        << QStringList{QStringLiteral("usb3/3-1"), QStringLiteral("usb3/3-1/3-1.4"), QStringLiteral("usb3/3-1/3-1.4/3-1.4.2")}
        << pciController + "usb3/3-1/3-1.4/3-1.4.2/3-1.4.2:1.0/ttyUSB0" << "3-1.4.2";
    // Here the tty belongs to the interface folder itself, with no ttyUSB0 folder between, so the
    // way up to the USB device is one step shorter.
    QTest::newRow("modem class board behind a hub")
        << QStringList{QStringLiteral("usb1/1-7"), QStringLiteral("usb1/1-7/1-7.3")} << pciController + "usb1/1-7/1-7.3/1-7.3:1.0"
        << "1-7.3";
    QTest::newRow("built-in port, no USB parent") << QStringList{} << "platform/serial8250" << "";
    // "00:04" has a colon like "1-2:1.0", but no USB device above it; a search by the colon alone
    // would give it a location.
    QTest::newRow("PNP port named like a USB interface") << QStringList{} << "pnp0/00:04" << "";
}

// Each hub is a USB device with facts of its own, as is the root hub: only the adapter's own, the
// deepest, may be read. A removal's news names the device by a path that is gone: the location
// must still be the one the scan gave, or automatic mode would never see the board come back.
void TestUsbFacts::readsTheAdapterNotItsHubs()
{
    QFETCH(QStringList, usbDevices);
    QFETCH(QString, ttyDevice); // under devices/
    QFETCH(QString, location);
    SysfsFixture sysfs;
    // The root hub exists in every row, also for the ports that are not on USB, so its facts are
    // there to be picked up by mistake.
    sysfs.addUsbDevice(pciController + QStringLiteral("usb1"), "1d6b", "0002", "Linux", "xHCI Host Controller",
                       "0000:00:14.0");
    for (int i = 0; i < usbDevices.size(); ++i) {
        // Only the last device gets the adapter's facts. With two entries, index 0 is a hub with
        // the serial "HUB0" and index 1 the adapter with "0001"; with an empty list the loop adds
        // nothing.
        const bool adapter = i == usbDevices.size() - 1;
        sysfs.addUsbDevice(pciController + usbDevices.at(i), adapter ? "10c4" : "05e3", adapter ? "ea60" : "0608",
                           adapter ? "Silicon Labs" : "Genesys Logic",
                           adapter ? "CP2102 USB to UART Bridge Controller" : "USB2.0 Hub",
                           adapter ? "0001" : "HUB" + QByteArray::number(i));
    }
    const QString ttyName = ttyDevice.contains(QStringLiteral("usb")) ? QStringLiteral("ttyUSB0") : QStringLiteral("ttyS0");
    sysfs.addTty(ttyDevice, ttyName, "4\n");
    // The fixture remembers any failed step, so this one check covers all the folders, files and
    // links made above.
    QVERIFY(sysfs.isValid());
    const std::string root = sysfs.root().toStdString();

    const usbfacts::UsbFacts facts = usbfacts::usbFactsOfTty(ttyName.toStdString(), root);
    QCOMPARE(text(facts.location), location);
    // An empty location in the row means that all the other facts must be empty too.
    const bool onUsb = !location.isEmpty();
    QCOMPARE(text(facts.vendorId), onUsb ? QStringLiteral("10c4") : QString());
    QCOMPARE(text(facts.productId), onUsb ? QStringLiteral("ea60") : QString());
    QCOMPARE(text(facts.manufacturer), onUsb ? QStringLiteral("Silicon Labs") : QString());
    QCOMPARE(text(facts.product), onUsb ? QStringLiteral("CP2102 USB to UART Bridge Controller") : QString());
    QCOMPARE(text(facts.serialNumber), onUsb ? QStringLiteral("0001") : QString());

    const QString devices = QFile::decodeName(sysfs.root()) + QStringLiteral("/devices/");
    // The path has to be put together before the tree is removed, in the form
    // devices/<device>/tty/<name>.
    const std::string udevPath = path(devices + ttyDevice + QStringLiteral("/tty/") + ttyName);
    // Takes away the adapter, its hubs and the tty at once, so the links in class/tty now lead
    // nowhere.
    QVERIFY(QDir(devices).removeRecursively());
    const usbfacts::UsbFacts gone = usbfacts::usbFactsOfDevice(udevPath, root);
    // The location can come from the path's text alone, while the vendor id stood in a file that
    // no longer exists and must be empty.
    QCOMPARE(text(gone.location), location);
    QCOMPARE(text(gone.vendorId), QString());
}

void TestUsbFacts::findsThePortThroughItsPath_data()
{
    QTest::addColumn<QString>("port"); // {dev}: a folder standing for /dev
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("serialNumber");
    QTest::newRow("USB serial adapter") << "{dev}/ttyUSB0" << "1-1.2" << "A50285BI";
    // The link's own name is no tty name; the port is known only once the link is followed to
    // ttyUSB0.
    QTest::newRow("through a link, as under /dev/serial/by-id") << "{dev}/by-id/usb-FTDI-if00" << "1-1.2" << "A50285BI";
    QTest::newRow("adapter without a serial number") << "{dev}/ttyACM0" << "3-4" << "";
    QTest::newRow("built-in port") << "{dev}/ttyS0" << "" << "";
    // Has no {dev}, so the path is used as it is; the tree has no tty of that name.
    QTest::newRow("pseudo-terminal") << "/dev/pts/7" << "" << "";
    // Neither the folder for /dev nor the tree has this name, and the answer must be empty facts,
    // not an error.
    QTest::newRow("no such port") << "{dev}/ttyUSB9" << "" << "";
}

// The relay knows the port only as the tool's command names it.
void TestUsbFacts::findsThePortThroughItsPath()
{
    QFETCH(QString, port);
    QFETCH(QString, location);
    QFETCH(QString, serialNumber);
    SysfsFixture sysfs;
    // The hub has a serial number too, so reading it instead of the adapter's would give "HUB" and
    // not "A50285BI".
    sysfs.addUsbDevice(pciController + QStringLiteral("usb1/1-1"), "05e3", "0608", "Genesys Logic", "USB2.0 Hub", "HUB");
    sysfs.addUsbDevice(pciController + QStringLiteral("usb1/1-1/1-1.2"), "0403", "6001", "FTDI", "FT232R USB UART",
                       "A50285BI");
    // An empty serial number makes the fixture leave the file out, as for a device that reports
    // none.
    sysfs.addUsbDevice(pciController + QStringLiteral("usb3/3-4"), "0483", "5740", "STMicroelectronics",
                       "Virtual COM Port", {});
    sysfs.addTty(pciController + QStringLiteral("usb1/1-1/1-1.2/1-1.2:1.0/ttyUSB0"), QStringLiteral("ttyUSB0"));
    // A tty directly under the interface, unlike ttyUSB0 above, so both layouts are reached
    // through a port path as well.
    sysfs.addTty(pciController + QStringLiteral("usb3/3-4/3-4:1.0"), QStringLiteral("ttyACM0"));
    sysfs.addTty(QStringLiteral("platform/serial8250"), QStringLiteral("ttyS0"), "4\n");
    QTemporaryDir devFolder;
    const QDir dev(devFolder.path());
    QVERIFY(sysfs.isValid() && dev.mkpath(QStringLiteral("by-id")));
    // Plain empty files stand in for the device nodes; the facts come from the tree, by the file's
    // name.
    for (const char *name : {"ttyUSB0", "ttyACM0", "ttyS0"}) {
        QFile node(dev.filePath(QLatin1String(name)));
        QVERIFY(node.open(QIODevice::WriteOnly));
    }
    // Links to the full path of ttyUSB0, so it resolves from within by-id.
    QVERIFY(QFile::link(dev.filePath(QStringLiteral("ttyUSB0")), dev.filePath(QStringLiteral("by-id/usb-FTDI-if00"))));

    // The folder's name is known only now, so {dev} is filled in here and not in the data rows.
    const usbfacts::UsbFacts facts =
        usbfacts::usbFactsOfPort(path(port.replace(QStringLiteral("{dev}"), dev.path())), sysfs.root().toStdString());
    QCOMPARE(text(facts.location), location);
    QCOMPARE(text(facts.serialNumber), serialNumber);
}

QTEST_GUILESS_MAIN(TestUsbFacts)
#include "test_usbfacts.moc"
