/*
 * Exercises the port combo box of TForm1 by direct calls, keys, clicks and simulated plugging,
 * comparing both the list and the text in the box. Two fixtures replace the form's port scan: one
 * serves a plain list and counts the scans, the other lets scans and plug events draw on the same
 * fake ports. The rule running through the tests is that a refresh may change the items but leaves
 * the typed or chosen text alone. One test goes on to the launched console and looks at the port
 * the tool is given.
 */
#include "environmentguard.h"
#include "fakeportevents.h"
#include "faketool.h"
#include "launchrequest.h"
#include "modaldriver.h"
#include "portcombobox.h"
#include "portevents.h"
#include "tform1.h"
#include "tvacomm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Only the name and a description derived from it are filled in; the other three details stay
// empty.
ports::SerialPortDetails port(const QString &name)
{
    return {name, QStringLiteral("adapter on ") + name, {}, {}, {}};
}

// The default role gives the bare port paths; Qt::AccessibleTextRole gives the longer labels that
// the plugging tests compare.
QStringList items(const QComboBox *box, int role = Qt::DisplayRole)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemData(i, role).toString();
    return texts;
}

} // namespace

// The window with a port source the test controls, counting how often it is asked.
class PortFixture
{
public:
    PortFixture()
    {
        // The scan reads the list at the moment it is called, so a test changes what the next
        // refresh finds by assigning to ports. It holds a pointer to the fixture, which must
        // therefore stay where it was constructed.
        form.VaComm1->setPortScan([this] {
            ++scans;
            return ports;
        });
    }

    TForm1 form;
    QList<ports::SerialPortDetails> ports;
    int scans = 0;
};

class TestPortList : public QObject
{
    Q_OBJECT
private slots:
    void refreshKeepsText_data();
    void refreshKeepsText();
    void itemsCarryPortDetails();
    void vanishedPortStaysInTextAndWriteUsesIt();
    void enteringByTabRefreshes();
    void clickIntoTextFieldRefreshes();
    void clickOnArrowRefreshesBeforeListOpens();
    void arrowKeysWalkTheListFromThePrompt_data();
    void arrowKeysWalkTheListFromThePrompt();
    void listFollowsPlugging_data();
    void listFollowsPlugging();
    void choosingALabelledPortPutsItsNameInTheBox();
    void listensToTheMachinesPortsOnceEntered();
};

// The window with ports that a test plugs and unplugs, the list's refresh reading the same ports.
class PluggingFixture
{
public:
    PluggingFixture()
    {
        // Scans and events must agree: a port plugged into the fake is also found by the next
        // refresh, and an unplugged one is not.
        form.VaComm1->setPortScan([this] { return events.present(); });
        // Plugged before the form listens, so the form learns of this adapter from a scan and
        // lists it without the "new" mark that a later plug brings.
        events.plug(usbAdapter(QStringLiteral("/dev/ttyUSB0"), QStringLiteral("1-1.2")));
        form.followPorts(&events);
    }

    // Declared before the form, and so destroyed after it, because the form is given a pointer to
    // it.
    FakePortEvents events;
    TForm1 form;
};

void TestPortList::refreshKeepsText_data()
{
    QTest::addColumn<QStringList>("ports");
    // An empty value means that nothing is typed and the prompt is expected to stay.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("refreshes");
    QTest::newRow("no ports") << QStringList{} << QString() << 1;
    QTest::newRow("three ports") << QStringList{"/dev/ttyUSB0", "/dev/ttyACM0", "/dev/ttyS0"} << QString() << 1;
    QTest::newRow("twice in a row") << QStringList{"/dev/ttyUSB0", "/dev/ttyACM0"} << QString() << 2;
    // The typed text contains a space and matches no port in the list, so it can survive only if
    // the refresh does not replace it with an item.
    QTest::newRow("typed text") << QStringList{"/dev/ttyUSB0"} << "/dev/ttyCustom 2" << 1;
}

void TestPortList::refreshKeepsText()
{
    QFETCH(QStringList, ports);
    QFETCH(QString, typed);
    QFETCH(int, refreshes);
    PortFixture fixture;
    for (const QString &name : std::as_const(ports))
        fixture.ports << port(name);
    const QString text = typed.isEmpty() ? QStringLiteral("Select Comport") : typed;
    if (!typed.isEmpty())
        fixture.form.ComboBox1->setEditText(typed);

    // With two refreshes the list must still equal the ports once, which shows that a refresh
    // replaces the items and does not append to them.
    for (int i = 0; i < refreshes; ++i)
        fixture.form.GetComports();

    QCOMPARE(items(fixture.form.ComboBox1), ports);
    QCOMPARE(fixture.form.ComboBox1->currentText(), text);
    QCOMPARE(fixture.form.ComboBox1->lineEdit()->text(), text);
}

void TestPortList::itemsCarryPortDetails()
{
    PortFixture fixture;
    fixture.ports = {{"/dev/ttyUSB0", "CP2102 USB to UART Bridge Controller", "Silicon Labs", "10c4:ea60", "0001"}};
    fixture.form.GetComports();
    // The details go into the tooltip alone; the item's text remains the bare path.
    QCOMPARE(fixture.form.ComboBox1->itemText(0), QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(fixture.form.ComboBox1->itemData(0, Qt::ToolTipRole).toString(),
             QStringLiteral("Description: CP2102 USB to UART Bridge Controller\nManufacturer: Silicon Labs\n"
                            "USB VID:PID: 10c4:ea60\nSerial number: 0001"));
}

void TestPortList::vanishedPortStaysInTextAndWriteUsesIt()
{
    FakeTool tool(QStringLiteral("stm32flash"));
    QVERIFY(tool.isValid());
    // The fake's directory is put into PATH before the launch, so that looking up stm32flash by
    // name finds the fake.
    const EnvironmentGuard path("PATH", tool.directory().toLocal8Bit());

    PortFixture fixture;
    fixture.ports = {port("/dev/ttyUSB0"), port("/dev/ttyUSB1")};
    fixture.form.GetComports();
    // Index 1 is /dev/ttyUSB1. The next scan no longer has it, so the list shrinks to /dev/ttyUSB0
    // while the text still names the port that went away.
    fixture.form.ComboBox1->setCurrentIndex(1);
    fixture.ports = {port("/dev/ttyUSB0")};
    fixture.form.GetComports();
    QCOMPARE(items(fixture.form.ComboBox1), QStringList{"/dev/ttyUSB0"});
    QCOMPARE(fixture.form.ComboBox1->currentText(), QStringLiteral("/dev/ttyUSB1"));

    fixture.form.C_show->setChecked(false);
    // The built console in place of the installed one; it keeps its record and bench log here.
    QTemporaryDir state;
    // Only the program and one environment variable are changed. The arguments remain as the form
    // built them, so the port that reaches the tool is the form's own choice.
    fixture.form.setLauncher([&state](flashjob::LaunchRequest request, QString *reason) {
        request.program = QStringLiteral(QUELLART_CONSOLE);
        request.environment << QStringLiteral("XDG_STATE_HOME=") + state.path();
        return flashjob::startDetached(request, reason);
    });
    ModalDriver driver;
    fixture.form.Button1Click();
    // The console runs detached, so the arguments have to be waited for; they are not there when
    // Button1Click returns.
    const QStringList arguments = tool.waitForArguments();
    QCOMPARE(arguments.constLast(), QStringLiteral("/dev/ttyUSB1"));
    // The console's last step; the folder is not removed under it.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(state.filePath(QStringLiteral("quellart/bench.csv"))), 5000);
}

void TestPortList::enteringByTabRefreshes()
{
    PortFixture fixture;
    fixture.ports = {port("/dev/ttyUSB0")};
    fixture.form.show();
    // Until the window is active, QApplication::focusWidget() may be null and the keys would have
    // no target.
    QVERIFY(QTest::qWaitForWindowActive(&fixture.form));
    // Showing the window must not scan by itself; otherwise the count after Tab would say nothing
    // about the entry.
    QCOMPARE(fixture.scans, 0);
    // This relies on the tab order: the combo box comes right after the widget that has the focus
    // at the start.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(fixture.scans, 1);
    QCOMPARE(items(fixture.form.ComboBox1), QStringList{"/dev/ttyUSB0"});
    // Leaving and coming back is a new entry; staying in the box is not.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // Backtab leaves the box and Tab enters it again, which accounts for the second scan. Had the
    // Down key inside the box scanned too, the count would be 3.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(fixture.scans, 2);
}

void TestPortList::clickIntoTextFieldRefreshes()
{
    PortFixture fixture;
    fixture.ports = {port("/dev/ttyUSB0")};
    fixture.form.show();
    QVERIFY(QTest::qWaitForWindowActive(&fixture.form));
    // The click goes to the line edit, the child widget that covers the text area, since a user's
    // click there lands on it and not on the combo box itself.
    QTest::mouseClick(fixture.form.ComboBox1->lineEdit(), Qt::LeftButton);
    QCOMPARE(fixture.scans, 1);
    QCOMPARE(items(fixture.form.ComboBox1), QStringList{"/dev/ttyUSB0"});
    QCOMPARE(fixture.form.ComboBox1->currentText(), QStringLiteral("Select Comport"));
}

void TestPortList::clickOnArrowRefreshesBeforeListOpens()
{
    PortFixture fixture;
    fixture.ports = {port("/dev/ttyUSB0"), port("/dev/ttyACM0")};
    fixture.form.show();
    QVERIFY(QTest::qWaitForWindowActive(&fixture.form));
    QComboBox *box = fixture.form.ComboBox1;
    // The arrow's place depends on the style, so it is asked for and not assumed. initFrom copies
    // only general widget state; editable has to be set by hand, as a style may lay out an
    // editable box differently.
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = true;
    const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, arrow.center());
    QCOMPARE(fixture.scans, 1);
    QTRY_VERIFY(box->view()->isVisible());
    // No scan ran before the click, so two rows in the open list mean that the refresh came before
    // the list opened.
    QCOMPARE(box->view()->model()->rowCount(), 2);
    box->hidePopup();
    // The focus coming back from the closed list is no new entry.
    QCOMPARE(fixture.scans, 1);
    // Opening and closing the list chose nothing, so the prompt is still there.
    QCOMPARE(box->currentText(), QStringLiteral("Select Comport"));
}

void TestPortList::arrowKeysWalkTheListFromThePrompt_data()
{
    QTest::addColumn<QStringList>("ports");
    // Key codes pressed one after the other once the box has been entered; text is what the box
    // must show after the last of them.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("text");
    const int down = Qt::Key_Down;
    const int up = Qt::Key_Up;
    const QStringList three{"/dev/ttyUSB1", "/dev/ttyACM0", "/dev/ttyS4"};
    QTest::newRow("first Down: first port") << three << QList<int>{down} << "/dev/ttyUSB1";
    QTest::newRow("one port, Down") << QStringList{"/dev/ttyACM0"} << QList<int>{down} << "/dev/ttyACM0";
    QTest::newRow("Down, Down") << three << QList<int>{down, down} << "/dev/ttyACM0";
    // Four Downs over three ports: the third reaches /dev/ttyS4 and the fourth stays there,
    // neither wrapping round nor clearing the text.
    QTest::newRow("down to the last and past it") << three << QList<int>{down, down, down, down} << "/dev/ttyS4";
    // The two Downs reach the first and then the second port, and Up goes back to the first, not
    // to the prompt.
    QTest::newRow("Down, Down, Up") << three << QList<int>{down, down, up} << "/dev/ttyUSB1";
    QTest::newRow("no ports: the prompt stays") << QStringList{} << QList<int>{down, up} << "Select Comport";
}

void TestPortList::arrowKeysWalkTheListFromThePrompt()
{
    QFETCH(QStringList, ports);
    QFETCH(QList<int>, keys);
    QFETCH(QString, text);
    PortFixture fixture;
    for (const QString &name : std::as_const(ports))
        fixture.ports << port(name);
    fixture.form.show();
    QVERIFY(QTest::qWaitForWindowActive(&fixture.form));
    // Entering by Tab fills the list, so the keys that follow have items to walk through. The two
    // checks below fix the starting point: one scan, and the prompt still showing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(fixture.scans, 1);
    QCOMPARE(fixture.form.ComboBox1->currentText(), QStringLiteral("Select Comport"));
    for (const int key : std::as_const(keys))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(fixture.form.ComboBox1->currentText(), text);
    // Walking through the ports must neither reorder nor drop items.
    QCOMPARE(items(fixture.form.ComboBox1), ports);
}

void TestPortList::listFollowsPlugging_data()
{
    QTest::addColumn<QStringList>("steps"); // "+name at" plugs, "-name" unplugs, "enter" enters the box
    // Expected once all steps are done, in list order: names holds the paths and labels the
    // accessible texts of the same rows.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("labels");
    const QString adapter = u"CP2102 USB to UART Bridge Controller"_s;
    // The label of the adapter that the fixture plugs in at the start: its path, its description
    // and its USB place.
    const QString first = u"/dev/ttyUSB0 \u2014 "_s + adapter + u" at USB 1-1.2"_s;
    QTest::newRow("plugged: added, marked new")
        << QStringList{u"+/dev/ttyUSB1 1-1.3"_s} << QStringList{u"/dev/ttyUSB0"_s, u"/dev/ttyUSB1"_s}
        << QStringList{first, u"/dev/ttyUSB1 \u2014 "_s + adapter + u" at USB 1-1.3 \u2014 new"_s};
    QTest::newRow("unplugged: gone") << QStringList{u"-/dev/ttyUSB0"_s} << QStringList{} << QStringList{};
    QTest::newRow("unplugged and plugged back: new again")
        << QStringList{u"-/dev/ttyUSB0"_s, u"+/dev/ttyUSB0 1-1.2"_s} << QStringList{u"/dev/ttyUSB0"_s}
        << QStringList{first + u" \u2014 new"_s};
    // The plug appends /dev/ttyACM0 with a mark, and the entry then scans afresh, so the same port
    // comes back without it.
    QTest::newRow("entering again: the system's order, no marks")
        << QStringList{u"+/dev/ttyACM0 2-1"_s, u"enter"_s} << QStringList{u"/dev/ttyUSB0"_s, u"/dev/ttyACM0"_s}
        << QStringList{first, u"/dev/ttyACM0 \u2014 "_s + adapter + u" at USB 2-1"_s};
    QTest::newRow("a port unknown to the list unplugged") << QStringList{u"-/dev/ttyS7"_s}
                                                         << QStringList{u"/dev/ttyUSB0"_s} << QStringList{first};
}

// Whatever comes and goes, the text stays what the user typed or chose.
void TestPortList::listFollowsPlugging()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, names);
    QFETCH(QStringList, labels);
    PluggingFixture fixture;
    fixture.form.GetComports();
    // Chooses /dev/ttyUSB0, the text that must survive every row, including those in which this
    // very port is unplugged.
    fixture.form.ComboBox1->setCurrentIndex(0);
    for (const QString &step : std::as_const(steps)) {
        // Cuts off the sign and splits the rest: "+/dev/ttyUSB1 1-1.3" gives "/dev/ttyUSB1" and
        // "1-1.3". An unplug has only the first word, and "enter" uses neither.
        const QStringList words = step.mid(1).split(u' ');
        if (step == u"enter")
            fixture.form.ComboBox1Enter();
        else if (step.startsWith(u'+'))
            fixture.events.plug(usbAdapter(words.at(0), words.at(1)));
        else
            fixture.events.unplug(words.at(0));
    }
    QCOMPARE(items(fixture.form.ComboBox1), names);
    QCOMPARE(items(fixture.form.ComboBox1, Qt::AccessibleTextRole), labels);
    // In the row "unplugged: gone" the list is empty by now, yet the box still names the port.
    QCOMPARE(fixture.form.ComboBox1->currentText(), u"/dev/ttyUSB0"_s);
}

// Two identical adapters read differently in the open list, which is as wide as their labels; the
// one chosen puts its path alone in the box, for the tool's command line.
void TestPortList::choosingALabelledPortPutsItsNameInTheBox()
{
    PluggingFixture fixture;
    fixture.form.show();
    QVERIFY(QTest::qWaitForWindowActive(&fixture.form));
    // Entering comes before the plug: the scan lists /dev/ttyUSB0, and the event then adds
    // /dev/ttyUSB1 below it as row 1. The other way round, the scan would find both and the second
    // label would lack its mark.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    fixture.events.plug(usbAdapter(u"/dev/ttyUSB1"_s, u"1-1.3"_s));
    QComboBox *box = fixture.form.ComboBox1;
    box->showPopup();
    QAbstractItemView *list = box->view();
    QTRY_VERIFY(list->isVisible());
    for (int row = 0; row < 2; ++row) {
        const QString label = box->itemData(row, Qt::AccessibleTextRole).toString();
        // The viewport is measured, not the list, because frame and scroll bar take room that the
        // label cannot use.
        QVERIFY2(list->viewport()->width() >= list->fontMetrics().horizontalAdvance(label), qPrintable(label));
    }
    QVERIFY(box->itemData(0, Qt::AccessibleTextRole) != box->itemData(1, Qt::AccessibleTextRole));
    // visualRect gives viewport coordinates, so the click is sent to the viewport. Row 1 is the
    // adapter plugged in last.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(box->currentText(), u"/dev/ttyUSB1"_s);
}

// Not at start-up: once the box is entered, the list follows libudev's monitor of the machine.
void TestPortList::listensToTheMachinesPortsOnceEntered()
{
    // This fixture does not call followPorts, so the form is left to create its own event source.
    PortFixture fixture;
    QCOMPARE(fixture.form.findChildren<ports::UdevPortEvents *>().size(), 0);
    fixture.form.ComboBox1Enter();
    const QList<ports::UdevPortEvents *> sources = fixture.form.findChildren<ports::UdevPortEvents *>();
    QCOMPARE(sources.size(), 1);
    // Shows that the source really holds a device event socket and was not merely constructed.
    QVERIFY(isDeviceEventSocket(sources.constFirst()->descriptor()));
    // A second entry must keep the existing source; another one would report each plug twice.
    fixture.form.ComboBox1Enter();
    QCOMPARE(fixture.form.findChildren<ports::UdevPortEvents *>().size(), 1);
}

// The tests show widgets and need focus, so they run under a full QApplication.
QTEST_MAIN(TestPortList)
#include "test_portlist.moc"
