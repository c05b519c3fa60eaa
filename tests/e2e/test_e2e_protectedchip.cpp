/*
 * Drives one console window through three runs of the tool on a single simulated chip: a refused
 * write, the removal of protection, and a second write. The chip, the relayed run, the window and
 * the signal spy live through the whole test, so each stage starts from the state the last one
 * left. After each run the window's texts are checked, and the chip's own log or flash shows what
 * reached it.
 */
#include "requirements.h"
#include "consolewindow.h"
#include "modaldriver.h"
#include "relayedrun.h"
#include "simulatedchip.h"
#include "toolparams.h"

#include <QFile>
#include <QLabel>
#include <QTableView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// A read-protected chip, as a first-time user meets it in the console: the write fails, the console
// lifts the protection after asking, and Write again writes the firmware.
class TestE2eProtectedChip : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void removeProtectionThenWriteAgain();
};

// Qt Test runs this before the test slot, which needs the chip's link in /dev.
void TestE2eProtectedChip::initTestCase()
{
    QUELLART_REQUIRE_DEVICE_LINKS();
}

void TestE2eProtectedChip::removeProtectionThenWriteAgain()
{
    SimulatedChip chip({SimulatedChip::Behaviour::ReadProtected});
    QVERIFY2(chip.start(), qPrintable(chip.errorString()));
    QTemporaryDir files;
    QVERIFY(files.isValid());
    const QString firmwarePath = files.filePath(QStringLiteral("app.bin"));
    QByteArray image(5000, Qt::Uninitialized);
    // The pattern starts 5, 18, 31 and repeats only after 256 bytes, so shifted data would not
    // compare equal.
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 13 + 5);
    QFile firmware(firmwarePath);
    QVERIFY(firmware.open(QIODevice::WriteOnly) && firmware.write(image) == image.size());
    // Closing flushes the buffered bytes to disk before the tool reads the file.
    firmware.close();

    const QStringList arguments = flashjob::toolArguments(firmwarePath, chip.portPath());
    RelayedRun run(chip.toolPath(), arguments);
    ConsoleWindow console(chip.toolPath(), arguments, run.windowSocket());
    QSignalSpy ended(&console, &ConsoleWindow::toolEnded);
    console.show();
    // Both lambdas read the label anew at each call, as its text changes from run to run.
    const auto heading = [&] { return console.findChild<QLabel *>(QStringLiteral("verdictHeading"))->text(); };
    const auto verdict = [&] { return console.findChild<QLabel *>(QStringLiteral("verdict"))->text(); };
    auto *removeButton = console.findChild<QPushButton *>(QStringLiteral("removeProtectionButton"));
    QVERIFY(removeButton);

    QVERIFY(ended.wait(60000));
    QCOMPARE(heading(), QStringLiteral("Write failed"));
    QVERIFY2(verdict().contains(QStringLiteral("read-protected")), qPrintable(verdict()));
    QVERIFY(removeButton->isVisible());
    // The failed write must not have unprotected or erased anything by itself; this also ties the
    // later log entries to the steps that follow.
    QVERIFY(!chip.modemLog().contains(QStringLiteral("UNPROTECT")));
    QVERIFY(!chip.modemLog().contains(QStringLiteral("ERASE")));

    {
        // The driver must exist before the click, since the question may open inside it.
        ModalDriver yes(ModalDriver::Dismissal::YesButton);
        removeButton->click();
        QVERIFY(ended.wait(60000));
        QCOMPARE(yes.texts.size(), 1);
        QVERIFY2(yes.texts.constFirst().contains(QStringLiteral("erases the whole chip")), qPrintable(yes.texts.constFirst()));
    }
    QCOMPARE(heading(), QStringLiteral("Read protection removed"));
    QCOMPARE(console.findChild<QLineEdit *>(QStringLiteral("commandLine"))->text(),
             chip.toolPath() + QStringLiteral(" -k -i rts,-rts ") + chip.portPath());
    QVERIFY(chip.modemLog().contains(QStringLiteral("UNPROTECT")));
    QVERIFY(!removeButton->isVisible());

    {
        ModalDriver ok(ModalDriver::Dismissal::OkButton);
        console.writeAgain();
        QVERIFY(ended.wait(60000));
    }
    QCOMPARE(heading(), QStringLiteral("Written and verified"));
    QCOMPARE(chip.flashContents().left(image.size()), image);
    QVERIFY(chip.modemLog().contains(QStringLiteral("ERASE")));
    const QAbstractItemModel *runs = console.findChild<QTableView *>(QStringLiteral("history"))->model();
    QStringList history;
    // Here run is a row number and hides the RelayedRun above; rows go from oldest to newest.
    for (int run = 0; run < runs->rowCount(); ++run)
        history << runs->index(run, console::RunHistory::Outcome).data().toString();
    QCOMPARE(history.size(), 3);
    QVERIFY2(history.at(0).contains(QStringLiteral("failed")) && history.at(1).contains(QStringLiteral("read protection removed"))
                 && history.at(2).contains(QStringLiteral("written")),
             qPrintable(history.join(u'|')));
}

// The window needs a full QApplication, which this macro creates.
QTEST_MAIN(TestE2eProtectedChip)
#include "test_e2e_protectedchip.moc"
