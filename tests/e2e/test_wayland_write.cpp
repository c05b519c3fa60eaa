#include "consolewindow.h"
#include "launchrequest.h"
#include "modaldriver.h"
#include "portcombobox.h"
#include "relayedrun.h"
#include "requirements.h"
#include "simulatedchip.h"
#include "statusbar.h"
#include "tform1.h"
#include "toolparams.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QScreen>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// What Qt and Quellart report while a test runs: warnings, criticals and the platform's complaints.
QStringList reported;
QtMessageHandler testHandler = nullptr;

void keepReport(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        reported << QStringLiteral("%1: %2").arg(QString::fromLatin1(context.category), message);
    testHandler(type, context, message);
}

} // namespace

// A new user's first Write on a Wayland desktop, with the program running natively as a Wayland
// client: the window, a hidden Write and a shown one onto the simulated chip through the real
// stm32flash. Wayland lets no program place its windows or take the focus; none of that may show as
// a warning or leave a window off the screen.
class TestWaylandWrite : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void windowOpensAtItsDesignedSize();
    void hiddenWriteFlashesTheChip();
    void shownWriteRunsInTheConsoleProgram();
    void consoleShowsTheVerdictOnTheScreen();
    void cancelledFileChoiceGivesTheWindowBack();
    void repeatedCloseWhileWritingBringsTheQuestionBack();

private:
    // Presses Write with the given progress choice; the launch it asks for is run by launch.
    void write(bool showProgress, const TForm1::Launcher &launch);
    QString consoleLinkPath() const;

    std::unique_ptr<SimulatedChip> m_chip;
    std::unique_ptr<QTemporaryDir> m_files;
    QString m_firmwarePath;
    QByteArray m_image;
    QByteArray m_savedPath;
};

void TestWaylandWrite::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    QUELLART_REQUIRE_DEVICE_LINKS();
    testHandler = qInstallMessageHandler(keepReport);
    // Qt's Wayland platform loads Mesa's EGL driver when it shows its first window, to draw the
    // window's frame. The driver keeps an allocation made once, and is unloaded before LeakSanitizer
    // looks, so that leak names no module a suppression could match; unwinding every allocation in
    // full to name it slows this process past its waits. So a window of the test's own is the first,
    // with LeakSanitizer told to overlook what it allocates; every window of Quellart's after it is
    // checked as before.
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
    {
        QWindow first;
        first.resize(64, 64);
        first.show();
        const bool exposed = QTest::qWaitForWindowExposed(&first);
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
        QVERIFY(exposed);
    }
}

void TestWaylandWrite::init()
{
    reported.clear();
    m_chip = std::make_unique<SimulatedChip>();
    QVERIFY2(m_chip->start(), qPrintable(m_chip->errorString()));
    m_files = std::make_unique<QTemporaryDir>();
    m_firmwarePath = m_files->filePath(QStringLiteral("app.bin"));
    m_image = QByteArray(3000, Qt::Uninitialized);
    for (int i = 0; i < m_image.size(); ++i)
        m_image[i] = char(i * 13 + i / 256);
    QFile firmware(m_firmwarePath);
    QVERIFY(firmware.open(QIODevice::WriteOnly));
    firmware.write(m_image);
    // The real console, where the window looks for it.
    QFile::remove(consoleLinkPath());
    QVERIFY(QFile::link(QStringLiteral(QUELLART_CONSOLE), consoleLinkPath()));
    m_savedPath = qgetenv("PATH");
    qputenv("PATH", m_chip->searchPath().toLocal8Bit());
}

void TestWaylandWrite::cleanup()
{
    qputenv("PATH", m_savedPath);
    QFile::remove(consoleLinkPath());
    m_chip.reset();
    QVERIFY2(reported.isEmpty(), qPrintable(reported.join(QLatin1Char('\n'))));
}

QString TestWaylandWrite::consoleLinkPath() const
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("quellart-console"));
}

void TestWaylandWrite::write(bool showProgress, const TForm1::Launcher &launch)
{
    TForm1 form;
    form.setLauncher(launch);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.StatusBar1->setPanelText(m_firmwarePath);
    // Headless Weston has no seat: Qt's Wayland input method, which a key event reaches, needs one.
    form.ComboBox1->setEditText(m_chip->portPath());
    form.C_show->setChecked(showProgress);
    // The reminder to power-cycle the board.
    ModalDriver driver;
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QCOMPARE(driver.texts.size(), 1);
}

void TestWaylandWrite::windowOpensAtItsDesignedSize()
{
    TForm1 form;
    const QSize designed = form.size();
    QVERIFY(designed.width() >= 251 && designed.height() >= 150);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The compositor's first configure has been answered by now: it did not change the size.
    QTRY_COMPARE(form.windowHandle()->geometry().size(), designed);
    QCOMPARE(form.size(), designed);
    const QRect screen = form.screen()->geometry();
    QVERIFY2(screen.contains(QRect(QPoint(0, 0), designed)), qPrintable(QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height())));
}

void TestWaylandWrite::hiddenWriteFlashesTheChip()
{
    int launches = 0;
    write(false, [&launches](const flashjob::LaunchRequest &request, QString *reason) {
        ++launches;
        return flashjob::startDetached(request, reason);
    });
    QCOMPARE(launches, 1);
    QTRY_COMPARE_WITH_TIMEOUT(m_chip->flashContents().left(m_image.size()), m_image, 30000);
}

// The console program itself shows the run and ends once its verdict is painted: nothing it prints
// is a complaint, and the window system, not the console, chooses where it goes.
void TestWaylandWrite::shownWriteRunsInTheConsoleProgram()
{
    QTemporaryDir state;
    QProcess console;
    QStringList launchEnvironment;
    write(true, [&](const flashjob::LaunchRequest &request, QString *) {
        launchEnvironment = request.environment;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString &setting : request.environment)
            environment.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
        environment.insert(QStringLiteral("XDG_STATE_HOME"), state.path());
        environment.insert(QStringLiteral("QUELLART_CONSOLE_EXIT_WHEN_DONE"), QStringLiteral("1"));
        // The console's leaks are unwound in full: the quick unwinder follows frame pointers, which
        // Debian's libwayland-client and Mesa have none of, so past malloc it may name only
        // "<unknown module>", and then the suppression by library does not match. Only here: it
        // slows every allocation.
        if (environment.contains(QStringLiteral("LSAN_OPTIONS")))
            environment.insert(QStringLiteral("LSAN_OPTIONS"),
                               environment.value(QStringLiteral("LSAN_OPTIONS")) + QStringLiteral(":fast_unwind_on_malloc=0"));
        console.setProcessEnvironment(environment);
        console.start(request.program, request.arguments);
        return console.waitForStarted();
    });
    QVERIFY(console.state() != QProcess::NotRunning);
    // Wayland tells no program where its window is: the console is not placed beside a frame
    // that would read as lying at 0,0.
    QCOMPARE(launchEnvironment, QStringList());
    QVERIFY(console.waitForFinished(60000));
    const QByteArray errors = console.readAllStandardError();
    QCOMPARE(console.exitStatus(), QProcess::NormalExit);
    QCOMPARE(console.exitCode(), 0);
    QCOMPARE(errors, QByteArray());
    QCOMPARE(m_chip->flashContents().left(m_image.size()), m_image);
    const QDir runs(state.filePath(QStringLiteral("quellart/runs")));
    const QStringList records = runs.entryList({QStringLiteral("*.log")}, QDir::Files);
    QCOMPARE(records.size(), 1);
    QFile record(runs.filePath(records.constFirst()));
    QVERIFY(record.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(record.readAll());
    // A window that could not be shown is noted in the record.
    QVERIFY2(!text.contains(QLatin1String("window")), qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("Wrote and verified address 0x08000bb8")), qPrintable(text));
    // Nor does the console note a place among the others, which it could not take.
    QVERIFY(!QFileInfo::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/quellart-consoles")));
}

void TestWaylandWrite::consoleShowsTheVerdictOnTheScreen()
{
    const QStringList arguments = flashjob::toolArguments(m_firmwarePath, m_chip->portPath());
    RelayedRun run(m_chip->toolPath(), arguments);
    ConsoleWindow console(m_chip->toolPath(), arguments, run.windowSocket());
    QSignalSpy ended(&console, &ConsoleWindow::toolEnded);
    console.show();
    QVERIFY(QTest::qWaitForWindowExposed(&console));
    const QSize room = console.screen()->availableGeometry().size();
    QVERIFY(console.frameGeometry().width() <= room.width() && console.frameGeometry().height() <= room.height());
    QVERIFY(ended.wait(60000));
    QCOMPARE(console.findChild<QProgressBar *>(QStringLiteral("progress"))->value(), 100);
    QCOMPARE(console.findChild<QLabel *>(QStringLiteral("verdictHeading"))->text(), QStringLiteral("Written and verified"));
    const QString verdict = console.findChild<QLabel *>(QStringLiteral("verdict"))->text();
    QVERIFY2(verdict.startsWith(QStringLiteral("stm32flash finished successfully.")), qPrintable(verdict));
    QVERIFY(console.findChild<QLabel *>(QStringLiteral("verdict"))->isVisible());
    // The verdict was given the focus without the window asking the compositor for it.
    QCOMPARE(console.focusWidget(), console.findChild<QLabel *>(QStringLiteral("verdictHeading")));
    console.close();
    QVERIFY(!console.isVisible());
}

// Cancelling the file dialog brings a notice; then the window has the keyboard back where it was,
// which the compositor gives it without being asked.
void TestWaylandWrite::cancelledFileChoiceGivesTheWindowBack()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    int dialogs = 0;
    QTimer cancel;
    connect(&cancel, &QTimer::timeout, this, [&dialogs] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            ++dialogs;
            dialog->reject();
        }
    });
    cancel.start(10);
    ModalDriver driver;
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    QCOMPARE(dialogs, 1);
    QCOMPARE(driver.texts.size(), 1);
    QCOMPARE(form.focusWidget(), form.Button2);
}

// A second close while the tool writes brings the open question forward on X11; on Wayland the
// compositor keeps it where it is, and it still takes the answer.
void TestWaylandWrite::repeatedCloseWhileWritingBringsTheQuestionBack()
{
    // Paced as a UART at 115200 baud, 32 KiB take seconds to write.
    SimulatedChip chip({SimulatedChip::Behaviour::Normal, false, 0, 115200});
    QVERIFY2(chip.start(), qPrintable(chip.errorString()));
    QFile firmware(m_files->filePath(QStringLiteral("large.bin")));
    QVERIFY(firmware.open(QIODevice::WriteOnly));
    firmware.write(QByteArray(32 * 1024, '\x5a'));
    firmware.close();
    const QStringList arguments = flashjob::toolArguments(firmware.fileName(), chip.portPath());
    RelayedRun run(chip.toolPath(), arguments);
    ConsoleWindow console(chip.toolPath(), arguments, run.windowSocket());
    console.show();
    QVERIFY(QTest::qWaitForWindowExposed(&console));
    QTRY_VERIFY(run.toolRuns());
    console.close();
    QMessageBox *question = console.findChild<QMessageBox *>();
    QVERIFY(question);
    QTRY_VERIFY(question->isVisible());
    console.close();
    QCOMPARE(console.findChildren<QMessageBox *>(), QList<QMessageBox *>{question});
    QVERIFY(console.isVisible());
    question->button(QMessageBox::Yes)->click();
    QTRY_VERIFY(!console.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!run.toolRuns(), 10000);
}

QTEST_MAIN(TestWaylandWrite)
#include "test_wayland_write.moc"
