#include "consolewindow.h"
#include "fakeportevents.h"
#include "fakerelay.h"
#include "portevents.h"
#include "relayprotocol.h"
#include "runend.h"
#include "toolparams.h"
#include "writeplan.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QByteArray finishedWrite = "stm32flash 0.7\r\nWrite to memory\r\nErasing memory\r\n"
                                 "\rWrote and verified address 0x08000100 (100.00%) Done.\r\n";
const QByteArray cutWrite = "stm32flash 0.7\r\nWrite to memory\r\nErasing memory\r\n"
                            "\rWrote and verified address 0x08000100 (40.00%) Failed to write memory at address 0x08000100\r\n";
const QString port = u"/dev/ttyUSB0"_s;

// A console on the bench: its first run reported by a relay the test plays, its port plugged in at
// USB 1-1.2 beside an identical adapter, and a firmware file of its own.
struct BenchConsole
{
    BenchConsole()
    {
        QFile file(firmware());
        file.open(QIODevice::WriteOnly);
        file.write(image());
        file.close();
        events.plug(usbAdapter(port, u"1-1.2"_s));
        events.plug(usbAdapter(u"/dev/ttyUSB1"_s, u"1-1.3"_s));
        window = std::make_unique<ConsoleWindow>(u"/usr/bin/stm32flash"_s, flashjob::toolArguments(firmware(), port),
                                                 relay.windowSocket());
        window->followPorts(&events);
        ended = std::make_unique<QSignalSpy>(window.get(), &ConsoleWindow::toolEnded);
        window->show();
    }

    QString firmware() const { return folder.filePath(u"app.bin"_s); }
    static QByteArray image() { return QByteArray(256, '\x5a'); }
    void setAutomatic(bool on) { window->findChild<QCheckBox *>(u"automaticWrite"_s)->setChecked(on); }
    QString status() const
    {
        const auto *line = window->findChild<QLabel *>(u"automaticStatus"_s);
        return line->isVisible() ? line->text() : QString();
    }
    QString heading() const { return window->findChild<QLabel *>(u"verdictHeading"_s)->text(); }
    QString verdict() const { return window->findChild<QLabel *>(u"verdict"_s)->text(); }

    QTemporaryDir folder;
    FakePortEvents events;
    FakeRelay relay;
    std::unique_ptr<ConsoleWindow> window;
    std::unique_ptr<QSignalSpy> ended;
};

} // namespace

class TestAutomaticWriteWindow : public QObject
{
    Q_OBJECT
private slots:
    void pluggedBoardIsWrittenWithNoReminder_data();
    void pluggedBoardIsWrittenWithNoReminder();
    void boardUnpluggedMidWriteFails_data();
    void boardUnpluggedMidWriteFails();
    void unplugHeardAfterTheToolEndedChangesNothing();
    void firmwareChecksHoldTheNextBoard_data();
    void firmwareChecksHoldTheNextBoard();
    void listensToUdevsMonitorOnceShown();
};

void TestAutomaticWriteWindow::pluggedBoardIsWrittenWithNoReminder_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QByteArray>("requests");
    QTest::newRow("automatic, back where it was: the same run")
        << true << u"1-1.2"_s << QByteArray(1, relay::protocol::againRequest);
    QTest::newRow("automatic, at another place: nothing starts") << true << u"2-4"_s << QByteArray();
    QTest::newRow("not automatic: nothing starts") << false << u"1-1.2"_s << QByteArray();
}

void TestAutomaticWriteWindow::pluggedBoardIsWrittenWithNoReminder()
{
    QFETCH(bool, automatic);
    QFETCH(QString, location);
    QFETCH(QByteArray, requests);

    BenchConsole console;
    QVERIFY(console.relay.tellRun(finishedWrite, "exit 0 1000"));
    QTRY_COMPARE_WITH_TIMEOUT(console.ended->count(), 1, 10000);
    QCOMPARE(console.window->findChild<QCheckBox *>(u"automaticWrite"_s)->isChecked(), false);
    console.setAutomatic(automatic);
    if (automatic) {
        QCOMPARE(console.status(), u"Waiting for this board to be unplugged from USB 1-1.2 (/dev/ttyUSB0), then "
                                   "for the next one\u2026"_s);
    }
    console.events.unplug(port);
    if (automatic)
        QCOMPARE(console.status(), u"Waiting for a board on USB 1-1.2 (/dev/ttyUSB0)\u2026"_s);
    console.events.plug(usbAdapter(port, location));
    // The run is asked for from the event loop's next turn.
    QCoreApplication::processEvents();

    QCOMPARE(console.relay.requests(), requests);
    QVERIFY(!console.window->findChild<QMessageBox *>());
    QCOMPARE(console.window->toolHasEnded(), requests.isEmpty());
    if (requests.isEmpty())
        return;
    QCOMPARE(console.status(), QString());
    QVERIFY(console.relay.tellRun(finishedWrite, "exit 0 1000"));
    QTRY_COMPARE_WITH_TIMEOUT(console.ended->count(), 2, 10000);
    QCOMPARE(console.window->history().succeeded(), 2);
}

void TestAutomaticWriteWindow::boardUnpluggedMidWriteFails_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("end");
    QTest::newRow("the tool failed") << true << cutWrite << QByteArray("exit 1 4000");
    QTest::newRow("the tool reported success") << true << finishedWrite << QByteArray("exit 0 4000");
    QTest::newRow("not automatic") << false << finishedWrite << QByteArray("exit 0 4000");
}

// Whatever the tool made of it, the board is counted failed, the verdict says why, and the run's
// record has it.
void TestAutomaticWriteWindow::boardUnpluggedMidWriteFails()
{
    QFETCH(bool, automatic);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, end);

    BenchConsole console;
    console.setAutomatic(automatic);
    console.events.unplug(port);
    QVERIFY(console.relay.tellRun(output, end));
    QTRY_COMPARE_WITH_TIMEOUT(console.ended->count(), 1, 10000);

    QCOMPARE(console.heading(), u"Write failed"_s);
    QVERIFY2(console.verdict().startsWith(u"The board was unplugged while stm32flash ran"_s), qPrintable(console.verdict()));
    QCOMPARE(console.window->history().failed(), 1);
    QCOMPARE(console.window->history().succeeded(), 0);
    // The relay hears of it while the tool runs, so that the run's line in the bench log says so too.
    QVERIFY(console.relay.requests().contains(relay::protocol::unpluggedNotice));

    // The next run's verdict is its own.
    console.events.plug(usbAdapter(port, u"1-1.2"_s));
    console.window->writeAgain();
    QMessageBox *reminder = nullptr;
    QTRY_VERIFY((reminder = console.window->findChild<QMessageBox *>(u"notice"_s)) && reminder->isVisible());
    reminder->button(QMessageBox::Ok)->click();
    QVERIFY(console.relay.tellRun(finishedWrite, "exit 0 1000"));
    QTRY_COMPARE_WITH_TIMEOUT(console.ended->count(), 2, 10000);
    QCOMPARE(console.heading(), u"Written and verified"_s);
    // The board taken away is not the one written next: it stays counted as not written.
    QCOMPARE(console.window->history().boardsWritten(), 1);
    QCOMPARE(console.window->history().boardsNotWritten(), 1);
}

void TestAutomaticWriteWindow::firmwareChecksHoldTheNextBoard_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("status");
    QTest::newRow("rebuilt") << QByteArray(512, '\x33')
                             << u"Not written: app.bin has changed since the last run. Write again writes the new file."_s;
    QTest::newRow("emptied") << QByteArray() << QString();
}

// The checks Write again makes come first; what they stop is said on the line, with no dialog in
// the operator's way, and waits for the user.
void TestAutomaticWriteWindow::firmwareChecksHoldTheNextBoard()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, status);

    BenchConsole console;
    QVERIFY(console.relay.tellRun(finishedWrite, "exit 0 1000", BenchConsole::image()));
    QTRY_COMPARE_WITH_TIMEOUT(console.ended->count(), 1, 10000);
    console.setAutomatic(true);
    QFile file(console.firmware());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
    file.close();
    console.events.unplug(port);
    console.events.plug(usbAdapter(port, u"1-1.2"_s));
    QCoreApplication::processEvents();

    QCOMPARE(console.relay.requests(), QByteArray());
    QVERIFY(console.window->toolHasEnded());
    QVERIFY(!console.window->findChild<QMessageBox *>());
    const QString refusal = flashjob::firmwareRefusal(console.firmware(), flashjob::firmwareKind(console.firmware()));
    QCOMPARE(console.status(), status.isEmpty() ? u"Not written: "_s + refusal : status);
}

// Where no device can be plugged in, what shows is that the console, once up, waits in its event
// loop on udev's device events.
void TestAutomaticWriteWindow::listensToUdevsMonitorOnceShown()
{
    FakeRelay relay;
    ConsoleWindow window(u"/usr/bin/stm32flash"_s, flashjob::toolArguments(u"/tmp/app.bin"_s, port), relay.windowSocket());
    QCOMPARE(window.findChildren<ports::UdevPortEvents *>().size(), 0);
    window.show();
    QList<ports::UdevPortEvents *> sources;
    QTRY_COMPARE((sources = window.findChildren<ports::UdevPortEvents *>()).size(), 1);
    QVERIFY(isDeviceEventSocket(sources.constFirst()->descriptor()));
}

// The board goes after the tool has ended, before the window hears of the end: the relay judged
// the run without it, and the window says what the bench log says.
void TestAutomaticWriteWindow::unplugHeardAfterTheToolEndedChangesNothing()
{
    BenchConsole console;
    console.setAutomatic(true);
    QVERIFY(console.relay.tell(relay::protocol::Output, finishedWrite));
    console.events.unplug(port);
    QTRY_VERIFY(console.relay.requests().contains(relay::protocol::unpluggedNotice));
    relay::protocol::RunEnd end;
    end.ranMs = 1000;
    end.judgement.result = relay::protocol::Result::Written;
    QVERIFY(console.relay.tell(relay::protocol::Ended, QByteArray::fromStdString(relay::protocol::endPayload(end))));
    QTRY_COMPARE_WITH_TIMEOUT(console.ended->count(), 1, 10000);
    QCOMPARE(console.heading(), u"Written and verified"_s);
    QVERIFY2(!console.verdict().contains(u"unplugged"_s), qPrintable(console.verdict()));
    QCOMPARE(console.window->history().succeeded(), 1);
}

QTEST_MAIN(TestAutomaticWriteWindow)
#include "test_automaticwritewindow.moc"
