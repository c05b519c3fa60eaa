/*
 * Replays scripts of plugging, unplugging and run events against console::AutomaticWrite and
 * checks when it announces a board to write, when it reports one gone during a run, and what
 * status it shows. FakePortEvents supplies the port notifications, and play() turns short text
 * steps into calls on it and on the object under test. Ports are plugged before listenTo() where
 * the first board's place is to be known from the start, and the signal spies are created before
 * the steps run, since they count from their creation. The last test takes its port descriptions
 * from scanSerialPorts() instead of writing them by hand.
 */
#include "automaticwrite.h"
#include "fakeportevents.h"
#include "serialportscan.h"
#include "sysfsfixture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A port not on USB, known by its name only.
ports::SerialPortDetails builtInPort(const QString &name)
{
    ports::SerialPortDetails port;
    port.name = name;
    return port;
}

// "on", "off", "start" and "end" of a run, "-name" unplugs, "+name location" plugs a CP2102 without a
// serial number there, "+name location vendor:product serial" another device.
void plugged(FakePortEvents &events, ports::SerialPortDetails port, const QStringList &identity)
{
    if (!identity.isEmpty())
        port.usbVidPid = identity.at(0);
    // Set in each case, also to empty: value(1) gives an empty string when the list is shorter,
    // which drops any serial number the passed port came with.
    port.serialNumber = identity.value(1);
    events.plug(port);
}

void play(const QStringList &steps, console::AutomaticWrite &write, FakePortEvents &events)
{
    for (const QString &step : steps) {
        // The first character is the sign, so "+/dev/ttyUSB0 1-1.2 1a86:7523" gives the name, the
        // location and, from words.mid(2), the identity. Blanks separate the words, so a name must
        // not contain one.
        const QStringList words = step.mid(1).split(u' ');
        // The four words are compared before the signs. What is neither one of them nor begins
        // with a minus is taken as a plug, so a step "stop" would plug a port named "top".
        if (step == u"on" || step == u"off")
            write.setOn(step == u"on");
        else if (step == u"start")
            write.runStarted();
        else if (step == u"end")
            write.runEnded();
        else if (step.startsWith(u'-'))
            events.unplug(words.at(0));
        else
            plugged(events, words.size() > 1 ? usbAdapter(words.at(0), words.at(1)) : builtInPort(words.at(0)), words.mid(2));
    }
}

} // namespace

// QTest runs the private slots in the order declared and feeds a test from the slot of the same
// name ending in _data, one call per row. Each test builds its own events and AutomaticWrite, so
// these carry nothing over between rows.
class TestAutomaticWrite : public QObject
{
    Q_OBJECT
private slots:
    void writesTheBoardPluggedWhereTheLastWas_data();
    void writesTheBoardPluggedWhereTheLastWas();
    void followsAPortGivenByALink();
    void serialNumberOfTheFirstBoard_data();
    void serialNumberOfTheFirstBoard();
    void learnsWhereTheFirstBoardIsPlugged();
    void tellsKindsApartAsSysfsDescribesThem();
};

void TestAutomaticWrite::writesTheBoardPluggedWhereTheLastWas_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("unpluggedNotices"); // that a run's board went while it ran
    QTest::addColumn<QString>("status");

    const QString waiting = u"Waiting for a board on USB 1-1.2 (/dev/ttyUSB0)\u2026"_s;
    const QString swap = u"Waiting for this board to be unplugged from USB 1-1.2 (/dev/ttyUSB0), then for the next one\u2026"_s;
    QTest::newRow("plugged where the last was: written")
        << "/dev/ttyUSB0" << QStringList{"on", "end", "-/dev/ttyUSB0", "+/dev/ttyUSB0 1-1.2"} << 1 << 0 << swap;
    QTest::newRow("written, then the next board")
        << "/dev/ttyUSB0"
        << QStringList{"on", "end", "-/dev/ttyUSB0", "+/dev/ttyUSB0 1-1.2", "start", "end", "-/dev/ttyUSB0",
                       "+/dev/ttyUSB0 1-1.2"}
        << 2 << 0 << swap;
    QTest::newRow("unplugged: waits, and says for what")
        << "/dev/ttyUSB0" << QStringList{"on", "end", "-/dev/ttyUSB0"} << 0 << 0 << waiting;
    QTest::newRow("after a run, before the swap") << "/dev/ttyUSB0" << QStringList{"on", "end"} << 0 << 0 << swap;
    // chopped(1) takes off the closing ellipsis and the literal puts it back before the note, so
    // the expected text is the waiting text followed by the port that did come.
    QTest::newRow("plugged at another place: not written")
        << "/dev/ttyUSB0" << QStringList{"on", "end", "-/dev/ttyUSB0", "+/dev/ttyUSB0 1-3"} << 0 << 0
        << waiting.chopped(1) + u"\u2026 (USB 1-3 (/dev/ttyUSB0) is another port)"_s;
    QTest::newRow("at the same place under another name: not written")
        << "/dev/ttyUSB0" << QStringList{"on", "end", "-/dev/ttyUSB0", "+/dev/ttyUSB1 1-1.2"} << 0 << 0
        << waiting.chopped(1) + u"\u2026 (USB 1-1.2 (/dev/ttyUSB1) is another port)"_s;
    QTest::newRow("the identical adapter beside it swapped: not this board")
        << "/dev/ttyUSB0" << QStringList{"on", "end", "-/dev/ttyUSB9", "+/dev/ttyUSB9 1-1.3"} << 0 << 0 << swap;
    QTest::newRow("not in automatic mode: nothing")
        << "/dev/ttyUSB0" << QStringList{"end", "-/dev/ttyUSB0", "+/dev/ttyUSB0 1-1.2"} << 0 << 0 << QString();
    QTest::newRow("switched off while waiting: nothing")
        << "/dev/ttyUSB0" << QStringList{"on", "end", "-/dev/ttyUSB0", "off", "+/dev/ttyUSB0 1-1.2"} << 0 << 0
        << QString();
    // Switching on does not announce a board that is already there: its return went by while the
    // mode was off, so the next unplugging is awaited.
    QTest::newRow("switched on with the board back: waits for the next")
        << "/dev/ttyUSB0" << QStringList{"end", "-/dev/ttyUSB0", "+/dev/ttyUSB0 1-1.2", "on"} << 0 << 0 << swap;
    // The return falls inside the run, so the announcement is held back until "end". The
    // unplugging is reported too, giving 1 and 1.
    QTest::newRow("unplugged mid-run, back before the run ended: written once it has")
        << "/dev/ttyUSB0" << QStringList{"on", "-/dev/ttyUSB0", "+/dev/ttyUSB0 1-1.2", "end"} << 1 << 1 << swap;
    // There is no "on" here: the notice of a board lost during its run does not depend on
    // automatic mode, whose status stays empty.
    QTest::newRow("unplugged mid-run: that run's board is not written")
        << "/dev/ttyUSB0" << QStringList{"-/dev/ttyUSB0", "end"} << 0 << 1 << QString();
    // Two runs each lose their board, so two notices: what was remembered of the first loss must
    // not silence the second.
    QTest::newRow("the next run starts clean: its board's going is told again")
        << "/dev/ttyUSB0" << QStringList{"-/dev/ttyUSB0", "end", "+/dev/ttyUSB0 1-1.2", "start", "-/dev/ttyUSB0"} << 0
        << 2 << QString();
    // Place and name match in the rows that use this text, yet vendor and product differ from the
    // first board's, and the status names both kinds.
    const QString otherKind = u"Not written: USB 1-1.2 (/dev/ttyUSB0) holds USB 1a86:7523, where the first board was "
                              u"USB 10c4:ea60. Unplug it, or write it with Write again."_s;
    QTest::newRow("another kind of device in the board's socket: not written, said")
        << "/dev/ttyUSB0" << QStringList{"on", "end", "-/dev/ttyUSB0", "+/dev/ttyUSB0 1-1.2 1a86:7523"} << 0 << 0
        << otherKind;
    // The first board had no serial number, so B7 is not held against the new one. The reverse, a
    // first board with a number, is in serialNumberOfTheFirstBoard().
    QTest::newRow("the same chip with a serial number, where the first had none: written")
        << "/dev/ttyUSB0" << QStringList{"on", "end", "-/dev/ttyUSB0", "+/dev/ttyUSB0 1-1.2 10c4:ea60 B7"} << 1 << 0
        << swap;
    QTest::newRow("another kind taken away, the board's kind back: written")
        << "/dev/ttyUSB0"
        << QStringList{"on", "end", "-/dev/ttyUSB0", "+/dev/ttyUSB0 1-1.2 1a86:7523", "-/dev/ttyUSB0", "+/dev/ttyUSB0 1-1.2"}
        << 1 << 0 << swap;
    // This run is started by the user, not by a signal, so the count stays 0. Once it ends, the
    // refusal gives way to the usual wait for a swap.
    QTest::newRow("another kind, written by the user: then waits for the next")
        << "/dev/ttyUSB0" << QStringList{"on", "end", "-/dev/ttyUSB0", "+/dev/ttyUSB0 1-1.2 1a86:7523", "start", "end"}
        << 0 << 0 << swap;
    QTest::newRow("another kind while automatic mode is off: said once it is on")
        << "/dev/ttyUSB0" << QStringList{"end", "-/dev/ttyUSB0", "+/dev/ttyUSB0 1-1.2 1a86:7523", "on"} << 0 << 0
        << otherKind;
    QTest::newRow("a port not on USB, back under its name: written")
        << "/dev/ttyS0" << QStringList{"on", "end", "-/dev/ttyS0", "+/dev/ttyS0"} << 1 << 0
        << u"Waiting for this board to be unplugged from /dev/ttyS0, then for the next one\u2026"_s;
}

// The console starts with its first run going, on a bench with two identical adapters. A board
// plugged in is only announced here: the window starts its run.
void TestAutomaticWrite::writesTheBoardPluggedWhereTheLastWas()
{
    QFETCH(QString, port);
    QFETCH(QStringList, steps);
    QFETCH(int, written);
    QFETCH(int, unpluggedNotices);
    QFETCH(QString, status);

    FakePortEvents events;
    events.plug(usbAdapter(u"/dev/ttyUSB0"_s, u"1-1.2"_s));
    events.plug(usbAdapter(u"/dev/ttyUSB9"_s, u"1-1.3"_s));
    events.plug(builtInPort(u"/dev/ttyS0"_s));
    console::AutomaticWrite write(port);
    write.listenTo(&events);
    QSignalSpy plugged(&write, &console::AutomaticWrite::boardPlugged);
    QSignalSpy unplugged(&write, &console::AutomaticWrite::boardUnpluggedDuringRun);
    play(steps, write, events);
    QCOMPARE(plugged.count(), written);
    QCOMPARE(unplugged.count(), unpluggedNotices);
    QCOMPARE(write.status(), status);
}

// A port named by a link, as /dev/serial/by-id/... is, comes and goes under its device's name.
void TestAutomaticWrite::followsAPortGivenByALink()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString device = folder.filePath(u"ttyUSB0"_s);
    QFile node(device);
    QVERIFY(node.open(QIODevice::WriteOnly));
    const QString link = folder.filePath(u"usb-Silicon_Labs_CP2102-if00-port0"_s);
    QVERIFY(QFile::link(device, link));

    FakePortEvents events;
    events.plug(usbAdapter(device, u"1-1.2"_s));
    console::AutomaticWrite write(link);
    write.listenTo(&events);
    QSignalSpy plugged(&write, &console::AutomaticWrite::boardPlugged);
    // The steps name the device while the object was given the link, so a match requires the link
    // to be followed. The temporary path must hold no blank, as play() splits there.
    play({u"on"_s, u"end"_s, u'-' + device, u'+' + device + u" 1-1.2"_s}, write, events);
    QCOMPARE(plugged.count(), 1);
}

// Adapters with serial numbers: the first board's is the one written.
void TestAutomaticWrite::serialNumberOfTheFirstBoard_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<int>("written");
    QTest::newRow("the same: written") << "A1" << 1;
    QTest::newRow("another: not written") << "B2" << 0;
    // A missing number counts as different once the first board had one. The step then ends in a
    // blank, for which split() yields an empty last word.
    QTest::newRow("none: not written") << "" << 0;
}

void TestAutomaticWrite::serialNumberOfTheFirstBoard()
{
    QFETCH(QString, serial);
    QFETCH(int, written);
    FakePortEvents events;
    plugged(events, usbAdapter(u"/dev/ttyUSB0"_s, u"1-1.2"_s), {u"10c4:ea60"_s, u"A1"_s});
    console::AutomaticWrite write(u"/dev/ttyUSB0"_s);
    write.listenTo(&events);
    QSignalSpy plugs(&write, &console::AutomaticWrite::boardPlugged);
    play({u"on"_s, u"end"_s, u"-/dev/ttyUSB0"_s, u"+/dev/ttyUSB0 1-1.2 10c4:ea60 "_s + serial}, write, events);
    QCOMPARE(plugs.count(), written);
    QCOMPARE(write.status().startsWith(u"Not written"_s), written == 0);
}

// The port was absent when the console started listening: the first board to come under its name is
// written wherever it is, and where it is then decides for the next.
void TestAutomaticWrite::learnsWhereTheFirstBoardIsPlugged()
{
    FakePortEvents events;
    console::AutomaticWrite write(u"/dev/ttyUSB5"_s);
    write.listenTo(&events);
    QSignalSpy plugs(&write, &console::AutomaticWrite::boardPlugged);
    play({u"on"_s, u"end"_s, u"+/dev/ttyUSB5 1-4"_s}, write, events);
    QCOMPARE(plugs.count(), 1);
    // The first board fixed the place at 1-4, so the same name at 1-5 is turned down and the count
    // stays 1.
    play({u"start"_s, u"end"_s, u"-/dev/ttyUSB5"_s, u"+/dev/ttyUSB5 1-5"_s}, write, events);
    QCOMPARE(plugs.count(), 1);
    QCOMPARE(write.status(), u"Waiting for a board on USB 1-4 (/dev/ttyUSB5)\u2026 (USB 1-5 (/dev/ttyUSB5) is another port)"_s);
    play({u"-/dev/ttyUSB5"_s, u"+/dev/ttyUSB5 1-4"_s}, write, events);
    QCOMPARE(plugs.count(), 2);
}

// What the port list reads of the devices in sysfs is what tells the kinds apart: a CP2102 is the
// first board, and a CH340 then plugged in its socket is not written.
void TestAutomaticWrite::tellsKindsApartAsSysfsDescribesThem()
{
    // value(0) gives a default port if the scan finds none, so an empty scan shows up as a failed
    // comparison, not as an out-of-range access.
    const auto portIn = [](const SysfsFixture &sysfs) { return scanSerialPorts(sysfs.root()).value(0); };
    const QString usbPath = u"pci0000:00/0000:00:14.0/usb1/1-1/1-1.2"_s;
    // Both trees use the same USB path and tty name, so location and name come out equal and the
    // devices differ in vendor, product and serial number.
    SysfsFixture first, other;
    first.addUsbDevice(usbPath, "10c4", "ea60", "Silicon Labs", "CP2102 USB to UART Bridge Controller", "0001");
    first.addTty(usbPath + u"/1-1.2:1.0/ttyUSB0"_s, u"ttyUSB0"_s);
    other.addUsbDevice(usbPath, "1a86", "7523", "QinHeng", "USB Serial", {});
    other.addTty(usbPath + u"/1-1.2:1.0/ttyUSB0"_s, u"ttyUSB0"_s);
    QVERIFY(first.isValid() && other.isValid());

    FakePortEvents events;
    events.plug(portIn(first));
    console::AutomaticWrite write(u"/dev/ttyUSB0"_s);
    write.listenTo(&events);
    QSignalSpy plugs(&write, &console::AutomaticWrite::boardPlugged);
    play({u"on"_s, u"end"_s, u"-/dev/ttyUSB0"_s}, write, events);
    // Plugged directly, since a play() step would build the description by hand and not take it
    // from sysfs.
    events.plug(portIn(other));
    QCOMPARE(plugs.count(), 0);
    QCOMPARE(write.status(), u"Not written: USB 1-1.2 (/dev/ttyUSB0) holds USB 1a86:7523, where the first board was "
                             u"USB 10c4:ea60, serial 0001. Unplug it, or write it with Write again."_s);
    play({u"-/dev/ttyUSB0"_s}, write, events);
    events.plug(portIn(first));
    QCOMPARE(plugs.count(), 1);
}

QTEST_GUILESS_MAIN(TestAutomaticWrite)
#include "test_automaticwrite.moc"
