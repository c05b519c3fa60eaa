#include "environmentguard.h"
#include "faketool.h"
#include "launchrequest.h"
#include "modaldriver.h"
#include "portcombobox.h"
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

namespace {

ports::SerialPortDetails port(const QString &name)
{
    return {name, QStringLiteral("adapter on ") + name, {}, {}, {}};
}

QStringList items(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

// The window with a port source the test controls, counting how often it is asked.
class PortFixture
{
public:
    PortFixture()
    {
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
};

void TestPortList::refreshKeepsText_data()
{
    QTest::addColumn<QStringList>("ports");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("refreshes");
    QTest::newRow("no ports") << QStringList{} << QString() << 1;
    QTest::newRow("three ports") << QStringList{"/dev/ttyUSB0", "/dev/ttyACM0", "/dev/ttyS0"} << QString() << 1;
    QTest::newRow("twice in a row") << QStringList{"/dev/ttyUSB0", "/dev/ttyACM0"} << QString() << 2;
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
    QCOMPARE(fixture.form.ComboBox1->itemText(0), QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(fixture.form.ComboBox1->itemData(0, Qt::ToolTipRole).toString(),
             QStringLiteral("Description: CP2102 USB to UART Bridge Controller\nManufacturer: Silicon Labs\n"
                            "USB VID:PID: 10c4:ea60\nSerial number: 0001"));
}

void TestPortList::vanishedPortStaysInTextAndWriteUsesIt()
{
    FakeTool tool(QStringLiteral("stm32flash"));
    QVERIFY(tool.isValid());
    const EnvironmentGuard path("PATH", tool.directory().toLocal8Bit());

    PortFixture fixture;
    fixture.ports = {port("/dev/ttyUSB0"), port("/dev/ttyUSB1")};
    fixture.form.GetComports();
    fixture.form.ComboBox1->setCurrentIndex(1);
    fixture.ports = {port("/dev/ttyUSB0")};
    fixture.form.GetComports();
    QCOMPARE(items(fixture.form.ComboBox1), QStringList{"/dev/ttyUSB0"});
    QCOMPARE(fixture.form.ComboBox1->currentText(), QStringLiteral("/dev/ttyUSB1"));

    fixture.form.C_show->setChecked(false);
    // The built console in place of the installed one; it keeps its record and bench log here.
    QTemporaryDir state;
    fixture.form.setLauncher([&state](flashjob::LaunchRequest request, QString *reason) {
        request.program = QStringLiteral(QUELLART_CONSOLE);
        request.environment << QStringLiteral("XDG_STATE_HOME=") + state.path();
        return flashjob::startDetached(request, reason);
    });
    ModalDriver driver;
    fixture.form.Button1Click();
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
    QVERIFY(QTest::qWaitForWindowActive(&fixture.form));
    QCOMPARE(fixture.scans, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(fixture.scans, 1);
    QCOMPARE(items(fixture.form.ComboBox1), QStringList{"/dev/ttyUSB0"});
    // Leaving and coming back is a new entry; staying in the box is not.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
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
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = true;
    const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, arrow.center());
    QCOMPARE(fixture.scans, 1);
    QTRY_VERIFY(box->view()->isVisible());
    QCOMPARE(box->view()->model()->rowCount(), 2);
    box->hidePopup();
    // The focus coming back from the closed list is no new entry.
    QCOMPARE(fixture.scans, 1);
    QCOMPARE(box->currentText(), QStringLiteral("Select Comport"));
}

void TestPortList::arrowKeysWalkTheListFromThePrompt_data()
{
    QTest::addColumn<QStringList>("ports");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("text");
    const int down = Qt::Key_Down;
    const int up = Qt::Key_Up;
    const QStringList three{"/dev/ttyUSB1", "/dev/ttyACM0", "/dev/ttyS4"};
    QTest::newRow("first Down: first port") << three << QList<int>{down} << "/dev/ttyUSB1";
    QTest::newRow("one port, Down") << QStringList{"/dev/ttyACM0"} << QList<int>{down} << "/dev/ttyACM0";
    QTest::newRow("Down, Down") << three << QList<int>{down, down} << "/dev/ttyACM0";
    QTest::newRow("down to the last and past it") << three << QList<int>{down, down, down, down} << "/dev/ttyS4";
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
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(fixture.scans, 1);
    QCOMPARE(fixture.form.ComboBox1->currentText(), QStringLiteral("Select Comport"));
    for (const int key : std::as_const(keys))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(fixture.form.ComboBox1->currentText(), text);
    QCOMPARE(items(fixture.form.ComboBox1), ports);
}

QTEST_MAIN(TestPortList)
#include "test_portlist.moc"
