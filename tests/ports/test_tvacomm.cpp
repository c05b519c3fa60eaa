/*
 * Checks how TVaComm lists ports, first from a scan handed in through setPortScan and then from
 * the machine's own ports. The first test fixes the order of the names and the dropping of
 * repeats. The second puts an inotify watch on /dev around the call to show that listing opens no
 * terminal, and is skipped where no port is found.
 */
#include "serialportscan.h"
#include "tvacomm.h"

#include <QSet>
#include <QTest>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

ports::SerialPortDetails port(const QString &name, const QString &description = {})
{
    return {name, description, {}, {}, {}};
}

// Names of the device nodes in /dev opened while the guard was alive.
class DeviceOpenWatch
{
public:
    DeviceOpenWatch()
        : m_fd(inotify_init1(IN_NONBLOCK))
    {
        // Reports opens of entries directly inside /dev; inotify does not descend into folders
        // such as /dev/pts.
        if (m_fd >= 0)
            inotify_add_watch(m_fd, "/dev", IN_OPEN);
    }
    ~DeviceOpenWatch() { close(m_fd); }

    bool isValid() const { return m_fd >= 0; }

    // Reading takes the events out of the queue, so a second call returns just what was opened
    // since the first.
    QStringList openedTerminals() const
    {
        QStringList opened;
        alignas(inotify_event) char buffer[64 * 1024];
        ssize_t length;
        // The descriptor does not block: once the queue is empty, read returns -1 and the loop
        // ends.
        while ((length = read(m_fd, buffer, sizeof buffer)) > 0) {
            for (char *at = buffer; at < buffer + length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(at);
                // The length is 0 when the event concerns /dev itself, and then no name follows
                // the header.
                const QString name = event->len ? QString::fromLocal8Bit(event->name) : QString();
                if (name.startsWith(QStringLiteral("tty")))
                    opened << name;
                // Events vary in size, as the header is followed by len bytes of padded name.
                at += sizeof(inotify_event) + event->len;
            }
        }
        return opened;
    }

private:
    int m_fd;
};

} // namespace

class TestTVaComm : public QObject
{
    Q_OBJECT
private slots:
    void listsEachPortOnceInOrder_data();
    void listsEachPortOnceInOrder();
    void machinePortsAreDeviceNamesAndNoneIsOpened();
};

void TestTVaComm::listsEachPortOnceInOrder_data()
{
    QTest::addColumn<QList<ports::SerialPortDetails>>("scan");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("no ports") << QList<ports::SerialPortDetails>{} << QStringList{};
    QTest::newRow("kernel order kept") << QList{port("/dev/ttyUSB1"), port("/dev/ttyACM0"), port("/dev/ttyUSB0")}
                                       << QStringList{"/dev/ttyUSB1", "/dev/ttyACM0", "/dev/ttyUSB0"};
    QTest::newRow("repeated name") << QList{port("/dev/ttyUSB0"), port("/dev/ttyS0"), port("/dev/ttyUSB0")}
                                   << QStringList{"/dev/ttyUSB0", "/dev/ttyS0"};
}

void TestTVaComm::listsEachPortOnceInOrder()
{
    QFETCH(QList<ports::SerialPortDetails>, scan);
    QFETCH(QStringList, names);
    TVaComm comm;
    comm.setPortScan([&] { return scan; });
    // An entry already in the list has to be gone afterwards: GetComPortNames replaces the content
    // and does not append to it.
    QStringList listed{QStringLiteral("left over from before")};
    comm.GetComPortNames(listed);
    QCOMPARE(listed, names);
}

void TestTVaComm::machinePortsAreDeviceNamesAndNoneIsOpened()
{
    // Has to exist before the listing, since inotify reports nothing that happened earlier.
    DeviceOpenWatch watch;
    QVERIFY(watch.isValid());
    TVaComm comm;
    QStringList names;
    comm.GetComPortNames(names);
    if (names.isEmpty())
        QSKIP("This machine has no serial port, so there is none that listing could open.");
    QCOMPARE(watch.openedTerminals(), QStringList());
    QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), names.size());
    for (const QString &name : std::as_const(names))
        QVERIFY2(name.startsWith(QStringLiteral("/dev/tty")), qPrintable(name));
}

QTEST_GUILESS_MAIN(TestTVaComm)
#include "test_tvacomm.moc"
