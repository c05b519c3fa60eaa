#include "benchlog.h"
#include "consoleaccessibility.h"
#include "consoleplacement.h"
#include "consoletext.h"
#include "consolewindow.h"
#include "raiseconsole.h"
#include "designfont.h"
#include "fakerelay.h"
#include "linedelivery.h"
#include "filesizelimit.h"
#include "textfile.h"
#include "modaldriver.h"
#include "notices.h"
#include "relayedrun.h"
#include "relayprotocol.h"
#include "runend.h"
#include "shellscript.h"
#include "terminalbuffer.h"
#include "toolparams.h"
#include "transcript.h"
#include "translations.h"
#include "visualstyle.h"
#include "writeplan.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QDir>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QtMath>
#include <QCryptographicHash>
#include <QTableView>
#include <QHeaderView>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QStringList writeArguments{"-v", "-w", "/home/u/my fw/app.bin", "-i", "rts,-rts", "/dev/ttyUSB0"};

// Prints what stm32flash 0.7 prints while it writes, with a pause so that the progress line is
// rewritten across several updates of the view, and a byte that is not UTF-8.
const QByteArray writingOutput = "printf 'stm32flash 0.7\\n\\nWrite to memory\\n'\n"
                                 "printf '\\rWrote and verified address 0x08000000 (0.00%%) '\n"
                                 "/bin/sleep 0.1\n"
                                 "printf '\\rWrote and verified address 0x08000100 (50.00%%) '\n"
                                 "/bin/sleep 0.1\n"
                                 "printf '\\rWrote and verified address 0x08000200 (100.00%%) Done.\\n'\n"
                                 "printf 'bad \\377 byte\\n'\n";

// The window as quellart-console leaves it: shown, with the tool started and relayed.
struct StartedConsole
{
    StartedConsole(const QString &program, const QStringList &arguments, const QString &recordFolder = {},
                   const QString &benchLogPath = {})
        : run(program, arguments, recordFolder, benchLogPath)
        , window(program, arguments, run.windowSocket())
    {
        window.show();
    }

    QStringList outputLines() const
    {
        return window.findChild<QPlainTextEdit *>(u"output"_s)->toPlainText().split(u'\n');
    }
    int progress() const { return window.findChild<QProgressBar *>(u"progress"_s)->value(); }
    QString verdict() const { return window.findChild<QLabel *>(u"verdict"_s)->text(); }
    QString heading() const { return window.findChild<QLabel *>(u"verdictHeading"_s)->text(); }
    void stopTool() { run.killTool(); }

    RelayedRun run;
    ConsoleWindow window;
    QSignalSpy ended{&window, &ConsoleWindow::toolEnded};
};

// The history's rows as they read: a run's cells, two blanks apart.
QStringList historyRows(const ConsoleWindow &window)
{
    const QAbstractItemModel *model = window.findChild<QTableView *>(u"history"_s)->model();
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        rows << cells.join(u"  "_s);
    }
    return rows;
}

const QByteArray finishedWrite = "stm32flash 0.7\r\nWrite to memory\r\nErasing memory\r\n"
                                 "\rWrote and verified address 0x08000100 (100.00%) Done.\r\n";

} // namespace

class TestConsoleWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void showsHowTheToolEnded_data();
    void showsHowTheToolEnded();
    void saysWhyTheToolDidNotStart_data();
    void saysWhyTheToolDidNotStart();
    void showsOutputWhileTheToolRuns();
    void explainsFailureFarFromTheEnds_data();
    void explainsFailureFarFromTheEnds();
    void keepsLatestLinesAndReadersPlace_data();
    void keepsLatestLinesAndReadersPlace();
    void closing_data();
    void closing();
    void closingAgainAndAgainWhileTheToolRuns();
    void showsOutputInTheOrderTheToolWroteIt();
    void verdictIsAnAlertThatTakesFocus();
    void saysWhereTheRunIsRecorded();
    void saysWhenTheRunIsNotRecorded_data();
    void saysWhenTheRunIsNotRecorded();
    void saysWhenTheRunIsNotInTheBenchLog_data();
    void saysWhenTheRunIsNotInTheBenchLog();
    void spellsOutControlCharactersInWords_data();
    void spellsOutControlCharactersInWords();
    void relayEndingMidWriteIsACutWrite();
    void relayEndingBetweenRunsEndsWriteAgain_data();
    void relayEndingBetweenRunsEndsWriteAgain();
    void keysCloseAnEndedConsole_data();
    void keysCloseAnEndedConsole();
    void writeAgainRunsTheSameCommandAgain_data();
    void writeAgainRunsTheSameCommandAgain();
    void writeAgainStartsOnlyOnceTheReminderIsConfirmed_data();
    void writeAgainStartsOnlyOnceTheReminderIsConfirmed();
    void savesAndCopiesTheLog();
    void copiedLogOfARunningWrite();
    void saysWhetherTheResultReachedTheLine();
    void raiseRequestBringsTheConsoleForward_data();
    void raiseRequestBringsTheConsoleForward();
    void consoleThatCannotBeReachedSaysSoInItsRecord();
    void copiedLogNamesTheFirmwareTheBenchLogNames();
    void copiedLogOfARunningWriteNamesTheFirmwareTheRelayRead();
    void verdictAndHistoryFollowTheToolsReport_data();
    void verdictAndHistoryFollowTheToolsReport();
    void writeAgainChecksTheFirmwareFirst_data();
    void writeAgainChecksTheFirmwareFirst();
    void reminderOfAGoneWindowStartsNothing_data();
    void reminderOfAGoneWindowStartsNothing();
    void copiedAndSavedLogsMarkOutputLeftOut();
    void removesReadProtectionOnlyAfterYes_data();
    void removesReadProtectionOnlyAfterYes();
    void oversizeImageStopsTheTool_data();
    void oversizeImageStopsTheTool();
    void hintCommandIsShownWholeWithCopy();
    void stopQuestionTitleFollowsTheWrite();
    void endedRunLeavesNoBlankLineAndAWholeRecordPath();
    void oversizeStopIsRecordedAsTheConsoles();
    void writeAgainAsksAboutAChangedFirmware_data();
    void writeAgainAsksAboutAChangedFirmware();
    void firmwareChangedDuringTheRunIsAskedAbout();
    void firmwareTooLargeIsRefusedByTheRelay();
    void historyScrollsWithinTheConsole_data();
    void historyScrollsWithinTheConsole();
    void commandLineShowsTheFileNameAndThePort_data();
    void commandLineShowsTheFileNameAndThePort();
    void historyLeavesNoEmptyBandAboveTheButtons();
    void fitsTheSmallestPlaceItIsGiven_data();
    void fitsTheSmallestPlaceItIsGiven();
    void failedVerdictIsReadableWholeInItsPlace_data();
    void failedVerdictIsReadableWholeInItsPlace();
    void outputFoldsOnlyWhereTheVerdictNeedsTheRoom_data();
    void outputFoldsOnlyWhereTheVerdictNeedsTheRoom();
    void stopAsksAsCloseDoesAndKeepsTheConsole_data();
    void stopAsksAsCloseDoesAndKeepsTheConsole();
    void hintCommandBreaksOnlyBetweenWords_data();
    void hintCommandBreaksOnlyBetweenWords();
    void toolsLastLineShowsWhenTheOutputDoes_data();
    void toolsLastLineShowsWhenTheOutputDoes();
    void lastLineStaysInViewOfATooSmallPane_data();
    void lastLineStaysInViewOfATooSmallPane();
    void recordPathShowsItsFileNameWhole_data();
    void recordPathShowsItsFileNameWhole();
    void twoConsolesFitBesideTheMainWindowAtScaleTwo();

private:
    QString writeTool(const QByteArray &body);

    std::unique_ptr<QTemporaryDir> m_directory;
};

void TestConsoleWindow::initTestCase()
{
    installConsoleAccessibility();
    // The console's program does the same before its window is made.
    useDesignFontThroughout();
}

void TestConsoleWindow::init()
{
    m_directory = std::make_unique<QTemporaryDir>();
    QVERIFY(m_directory->isValid());
}

// A fake tool: a shell script in the test's own folder.
QString TestConsoleWindow::writeTool(const QByteArray &body)
{
    const QString path = m_directory->filePath(u"stm32flash"_s);
    return writeShellScript(path, body) ? path : QString();
}

void TestConsoleWindow::showsHowTheToolEnded_data()
{
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QStringList>("verdictWords");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("title");

    QTest::newRow("failure") << 3 << QStringList{"failed", "3"} << u"Write failed"_s
                             << u"/dev/ttyUSB0 \u2013 \u2717 failed"_s;
    QTest::newRow("success") << 0 << QStringList{"success"} << u"Written and verified"_s
                             << u"/dev/ttyUSB0 \u2013 \u2713 written"_s;
}

void TestConsoleWindow::showsHowTheToolEnded()
{
    QFETCH(int, exitStatus);
    QFETCH(QStringList, verdictWords);
    QFETCH(QString, heading);
    QFETCH(QString, title);

    const QString program = writeTool(writingOutput + "exit " + QByteArray::number(exitStatus) + '\n');
    StartedConsole console(program, writeArguments);
    QTRY_COMPARE_WITH_TIMEOUT(console.ended.count(), 1, 10000);

    QCOMPARE(console.window.windowTitle(), title);
    QCOMPARE(console.window.findChild<QLineEdit *>(u"commandLine"_s)->text(),
             program + u" -v -w \"/home/u/my fw/app.bin\" -i rts,-rts /dev/ttyUSB0"_s);
    QCOMPARE(console.outputLines(), (QStringList{"stm32flash 0.7", "", "Write to memory",
                                                 "Wrote and verified address 0x08000200 (100.00%) Done.",
                                                 u"bad \uFFFD byte"_s, ""}));
    QCOMPARE(console.progress(), 100);
    for (const QString &word : verdictWords)
        QVERIFY2(console.verdict().contains(word, Qt::CaseInsensitive), qPrintable(console.verdict()));
    QCOMPARE(console.heading(), heading);
    QVERIFY(console.window.isVisible());
}

void TestConsoleWindow::saysWhyTheToolDidNotStart_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing") << false << "No such file or directory";
    QTest::newRow("not executable") << true << "Permission denied";
}

void TestConsoleWindow::saysWhyTheToolDidNotStart()
{
    QFETCH(bool, exists);
    QFETCH(QString, reason);

    const QString program = m_directory->filePath(u"stm32flash"_s);
    if (exists) {
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    StartedConsole console(program, writeArguments);
    QTRY_COMPARE_WITH_TIMEOUT(console.ended.count(), 1, 10000);

    QVERIFY2(console.verdict().startsWith(program + u" could not be started"_s), qPrintable(console.verdict()));
    QVERIFY2(console.verdict().contains(reason), qPrintable(console.verdict()));
    QCOMPARE(console.progress(), 0);
    QVERIFY(console.window.isVisible());
}

void TestConsoleWindow::showsOutputWhileTheToolRuns()
{
    StartedConsole console(writeTool("printf 'Write to memory\\n\\rWrote (45.67%%) '\nexec /bin/sleep 30\n"), {});
    QTRY_COMPARE_WITH_TIMEOUT(console.outputLines(), (QStringList{"Write to memory", "Wrote (45.67%) "}), 10000);
    QCOMPARE(console.progress(), 45);
    QVERIFY2(console.verdict().contains(u"running"_s), qPrintable(console.verdict()));
    QCOMPARE(console.heading(), u"Writing"_s);
}

void TestConsoleWindow::explainsFailureFarFromTheEnds_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QStringList>("verdictLines");
    // The tool goes on past the console's stop, as it would if the stop came late: the sizes must
    // still be found once much other output follows them.
    QTest::newRow("sizes at the start") << QByteArray("trap '' TERM\nprintf 'Size         : 131073\\n- Flash      : Up to 128KiB\\n'\n")
                                        << QByteArray() << 0
        << QStringList{u"Failed: the image is 131073 bytes"_s, u"Check that the firmware was built for this chip."_s};
    QTest::newRow("sizes at the start, far more lines than the view keeps")
        << QByteArray("trap '' TERM\nprintf 'Size         : 131073\\n- Flash      : Up to 128KiB\\n'\n"
                      "i=0\nwhile [ $i -lt 25000 ]; do echo \"line $i\"; i=$((i+1)); done\n")
        << QByteArray() << 0
        << QStringList{u"Failed: the image is 131073 bytes"_s, u"Check that the firmware was built for this chip."_s};
    QTest::newRow("error at the end") << QByteArray() << QByteArray("printf 'Failed to init device, timeout.\\n'\n") << 1
                                      << QStringList{u"stm32flash failed with exit status 1."_s,
                                                     u"The chip does not answer."_s};
}

// What explains a failure stays found when much other output stands between it and the other end.
void TestConsoleWindow::explainsFailureFarFromTheEnds()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(int, exitStatus);
    QFETCH(QStringList, verdictLines);
    const QByteArray filler = "i=0\nwhile [ $i -lt 3000 ]; do echo \"line $i\"; i=$((i+1)); done\n";
    StartedConsole console(writeTool(before + filler + after + "exit " + QByteArray::number(exitStatus) + '\n'),
                           writeArguments);
    QTRY_COMPARE_WITH_TIMEOUT(console.ended.count(), 1, 10000);
    // The verdict first, the hint last.
    const QStringList verdict = console.verdict().split(u'\n');
    QVERIFY2(verdict.first().startsWith(verdictLines.first()), qPrintable(console.verdict()));
    QVERIFY2(verdict.last().startsWith(verdictLines.last()), qPrintable(console.verdict()));
}

void TestConsoleWindow::keepsLatestLinesAndReadersPlace_data()
{
    QTest::addColumn<bool>("atEnd");
    QTest::newRow("following the end") << true;
    QTest::newRow("reading further up") << false;
}

// New lines come in while the oldest drop out of the view: it follows the end only if it was there.
void TestConsoleWindow::keepsLatestLinesAndReadersPlace()
{
    QFETCH(bool, atEnd);

    const int firstLines = console::TerminalBuffer::maximumLineCount - 50;
    const int lineCount = firstLines + 100;
    const QString program = writeTool(QStringLiteral("i=0\n"
                                                     "while [ $i -lt %1 ]; do echo \"line $i\"; i=$((i+1)); done\n"
                                                     "while [ ! -e \"$0.go\" ]; do /bin/sleep 0.02; done\n"
                                                     "while [ $i -lt %2 ]; do echo \"line $i\"; i=$((i+1)); done\n")
                                          .arg(firstLines)
                                          .arg(lineCount)
                                          .toUtf8());
    StartedConsole console(program, {});
    auto *output = console.window.findChild<QPlainTextEdit *>(u"output"_s);
    QTRY_COMPARE_WITH_TIMEOUT(output->document()->blockCount(), firstLines + 1, 30000);

    QScrollBar *scrollBar = output->verticalScrollBar();
    const auto topLine = [output] { return output->cursorForPosition(QPoint(0, 0)).block().text(); };
    if (!atEnd)
        scrollBar->setValue(firstLines / 2);
    const QString lineOnTop = topLine();
    QFile go(program + u".go"_s);
    QVERIFY(go.open(QIODevice::WriteOnly));
    QTRY_COMPARE_WITH_TIMEOUT(console.ended.count(), 1, 30000);

    // The empty line after the last line end is the view's last line.
    const QStringList lines = console.outputLines();
    QCOMPARE(lines.size(), console::TerminalBuffer::maximumLineCount);
    QCOMPARE(lines.first(), u"line %1"_s.arg(lineCount - lines.size() + 1));
    QCOMPARE(lines.at(lines.size() - 2), u"line %1"_s.arg(lineCount - 1));
    QCOMPARE(lines.last(), QString());
    if (atEnd) {
        QCOMPARE(scrollBar->value(), scrollBar->maximum());
    } else {
        QCOMPARE(lineOnTop, u"line %1"_s.arg(firstLines / 2));
        QCOMPARE(topLine(), lineOnTop);
    }
}

void TestConsoleWindow::closing_data()
{
    QTest::addColumn<bool>("toolRuns");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("windowStaysOpen");

    QTest::newRow("tool has ended: no question") << false << QMessageBox::NoButton << false;
    QTest::newRow("tool runs, keep it running") << true << QMessageBox::No << true;
    QTest::newRow("tool runs, stop it") << true << QMessageBox::Yes << false;
}

void TestConsoleWindow::closing()
{
    QFETCH(bool, toolRuns);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, windowStaysOpen);

    // A tool that runs prints a line now and then, so that it can be seen to run on.
    const QByteArray started = "printf 'started\\n'\n";
    const QByteArray ticking = "i=0\nwhile :; do /bin/sleep 0.05; i=$((i+1)); echo \"tick $i\"; done\n";
    StartedConsole console(writeTool(toolRuns ? started + ticking : started), writeArguments);
    QTRY_COMPARE_WITH_TIMEOUT(console.outputLines().constFirst(), u"started"_s, 10000);
    if (!toolRuns)
        QTRY_COMPARE_WITH_TIMEOUT(console.ended.count(), 1, 10000);

    // The question is modal: answered from a timer, as a user would, while close() waits for it.
    ModalDriver answerer(answer == QMessageBox::NoButton ? QMessageBox::No : answer);
    console.window.close();

    if (toolRuns) {
        QTRY_COMPARE_WITH_TIMEOUT(answerer.texts.size(), 1, 5000);
        QVERIFY2(answerer.texts.first().contains(u"partly written"_s), qPrintable(answerer.texts.first()));
    }
    QTRY_COMPARE_WITH_TIMEOUT(console.window.isVisible(), windowStaysOpen, 5000);
    QCOMPARE(answerer.texts.size(), toolRuns ? 1 : 0);
    // Stopped, the tool ends at once; kept, it runs on and its output keeps coming.
    if (windowStaysOpen) {
        const QString latest = console.window.findChild<QPlainTextEdit *>(u"output"_s)->toPlainText();
        QTRY_VERIFY_WITH_TIMEOUT(console.window.findChild<QPlainTextEdit *>(u"output"_s)->toPlainText() != latest, 5000);
        QVERIFY(console.run.toolRuns());
        QCOMPARE(console.ended.count(), 0);
        console.stopTool();
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!console.run.toolRuns(), 5000);
    }
}

// Each close while the tool prints asks once, a close that comes while the question is open adds no
// second one, and No leaves the tool running and the window open, round after round.
void TestConsoleWindow::closingAgainAndAgainWhileTheToolRuns()
{
    StartedConsole console(writeTool("i=0\nwhile :; do echo \"Wrote block $i\"; i=$((i+1)); /bin/sleep 0.02; done\n"),
                           writeArguments);
    QTRY_VERIFY_WITH_TIMEOUT(console.outputLines().size() > 3, 10000);

    // Closes come as the window system's close requests, from timers of their own, so a close that waits in a nested event loop for its
    // answer blocks no other step; the answers come from a timer that never blocks.
    constexpr int rounds = 5;
    int round = 0;
    int mostQuestionsAtOnce = 0;
    int answered = 0;
    QElapsedTimer sinceAnswer;
    enum class Step { Close, CloseAgain, Answer, Pause } step = Step::Close;
    const auto visibleQuestions = [] {
        int count = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            count += qobject_cast<QMessageBox *>(widget) && widget->isVisible();
        return count;
    };
    QTimer driver;
    connect(&driver, &QTimer::timeout, this, [&] {
        mostQuestionsAtOnce = qMax(mostQuestionsAtOnce, visibleQuestions());
        auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        switch (step) {
        case Step::Close:
            QTimer::singleShot(0, &console.window, [&console] { console.window.windowHandle()->close(); });
            step = Step::CloseAgain;
            break;
        case Step::CloseAgain:
            if (!question)
                break;
            QTimer::singleShot(0, &console.window, [&console] { console.window.windowHandle()->close(); });
            step = Step::Answer;
            break;
        case Step::Answer:
            if (!question)
                break;
            question->button(QMessageBox::No)->click();
            ++answered;
            sinceAnswer.start();
            step = Step::Pause;
            break;
        case Step::Pause:
            if (sinceAnswer.elapsed() < 150 + 50 * round)
                break;
            step = ++round < rounds ? Step::Close : Step::Pause;
            if (round >= rounds)
                driver.stop();
            break;
        }
    });
    driver.start(50);
    QTRY_VERIFY_WITH_TIMEOUT(!driver.isActive(), 30000);

    QCOMPARE(answered, rounds);
    QCOMPARE(mostQuestionsAtOnce, 1);
    QVERIFY(console.window.isVisible());
    // The tool runs on: its latest line (above the empty one it is about to fill) still changes.
    const auto latestLine = [&console] { return console.outputLines().value(console.outputLines().size() - 2); };
    const QString latest = latestLine();
    QVERIFY(latest.startsWith(u"Wrote block"_s));
    QTRY_VERIFY_WITH_TIMEOUT(latestLine() != latest, 5000);
    console.stopTool();
}

// stm32flash buffers what it prints to a pipe but not what it prints on a terminal: on a terminal
// its banner comes before its error, as it wrote them.
void TestConsoleWindow::showsOutputInTheOrderTheToolWroteIt()
{
    const QString program = m_directory->filePath(u"stm32flash"_s);
    QFile tool(program);
    QVERIFY(tool.open(QIODevice::WriteOnly));
    tool.write("#!/usr/bin/python3\n"
               "import sys\n"
               "print('stm32flash 0.7')\n"
               "print('Failed to open port: /dev/ttyUSB0', file=sys.stderr)\n"
               "print('stdout is a terminal' if sys.stdout.isatty() else 'stdout is not a terminal')\n"
               "sys.exit(1)\n");
    tool.close();
    QVERIFY(tool.setPermissions(tool.permissions() | QFile::ExeOwner));

    StartedConsole console(program, writeArguments);
    QTRY_COMPARE_WITH_TIMEOUT(console.ended.count(), 1, 10000);
    QCOMPARE(console.outputLines(),
             (QStringList{"stm32flash 0.7", "Failed to open port: /dev/ttyUSB0", "stdout is a terminal", ""}));
}

// The window is a frame to assistive technology; the verdict an alert named by its heading, which
// takes the keyboard focus when it comes. The output keeps a fixed-width font.
void TestConsoleWindow::verdictIsAnAlertThatTakesFocus()
{
    StartedConsole console(writeTool("printf 'Failed to init device, timeout.\\n'\nexit 1\n"), writeArguments);
    console.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&console.window));
    QTRY_COMPARE_WITH_TIMEOUT(console.ended.count(), 1, 10000);

    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&console.window);
    QCOMPARE(window->role(), QAccessible::Window);
    auto *panel = console.window.findChild<QWidget *>(u"verdictPanel"_s);
    QAccessibleInterface *alert = QAccessible::queryAccessibleInterface(panel);
    QCOMPARE(alert->role(), QAccessible::AlertMessage);
    QCOMPARE(alert->text(QAccessible::Name), u"Write failed"_s);
    QVERIFY(alert->text(QAccessible::Description).contains(u"The chip does not answer"_s));
    QCOMPARE(QApplication::focusWidget(), console.window.findChild<QLabel *>(u"verdictHeading"_s));

    // Asked of the glyphs rather than of QFontInfo::fixedPitch(), which repeats fontconfig's spacing
    // property: fontconfig leaves it unset for some monospaced fonts, Noto Sans Mono among them.
    const QFontMetricsF output(console.window.findChild<QPlainTextEdit *>(u"output"_s)->font());
    const qreal columnWidth = output.horizontalAdvance(u'M');
    for (const QChar character : u"il1.: |W@0x%_"_s) {
        const qreal width = output.horizontalAdvance(character);
        QVERIFY2(qFuzzyCompare(width, columnWidth),
                 qPrintable(u"'%1' is %2 wide, 'M' %3"_s.arg(character).arg(width).arg(columnWidth)));
    }
    for (const QString &name : {u"commandLine"_s, u"output"_s, u"progress"_s, u"closeButton"_s})
        QVERIFY2(!console.window.findChild<QWidget *>(name)->accessibleName().isEmpty(), qPrintable(name));
}

// The record outlives the window; the window says where it is, and the record says how it ended.
void TestConsoleWindow::saysWhereTheRunIsRecorded()
{
    const QString folder = m_directory->filePath(u"runs"_s);
    StartedConsole console(writeTool("printf 'Wrote block 1\\n'\nexit 4\n"), writeArguments, folder);
    QTRY_COMPARE_WITH_TIMEOUT(console.ended.count(), 1, 10000);
    const QStringList records = QDir(folder).entryList({u"*.log"_s}, QDir::Files);
    QCOMPARE(records.size(), 1);
    const QString path = QDir(folder).filePath(records.constFirst());
    QCOMPARE(console.window.findChild<QLabel *>(u"recordPath"_s)->text(), u"Recorded in "_s + path);
    QFile record(path);
    QVERIFY(record.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(record.readAll());
    QVERIFY2(text.contains(u"Wrote block 1"_s) && text.contains(u"exit status 4"_s), qPrintable(text));
}

// Where no record can be kept, or the disk fills while it is written, the window says so instead
// of pointing at a record that does not hold the run; what the record then holds is the relay's
// part, tested with the record.
void TestConsoleWindow::saysWhenTheRunIsNotRecorded_data()
{
    QTest::addColumn<bool>("folderThroughAFile");
    QTest::addColumn<int>("roomForBytes"); // -1: no limit
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("recordMade");

    QTest::newRow("state folder through a file") << true << -1 << u"Not a directory"_s << false;
    QTest::newRow("no room from the start") << false << 0 << u"File too large"_s << true;
    QTest::newRow("no room midway") << false << 2048 << u"File too large"_s << true;
}

void TestConsoleWindow::saysWhenTheRunIsNotRecorded()
{
    QFETCH(bool, folderThroughAFile);
    QFETCH(int, roomForBytes);
    QFETCH(QString, reason);
    QFETCH(bool, recordMade);

    const QString base = m_directory->filePath(u"state"_s);
    if (folderThroughAFile) {
        QFile file(base);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString folder = base + u"/quellart/runs"_s;
    const QString program = writeTool("i=0\nwhile [ $i -lt 200 ]; do echo \"Wrote block $i of the image\"; i=$((i+1)); done\n");
    std::unique_ptr<FileSizeLimit> limit;
    if (roomForBytes >= 0) {
        limit = std::make_unique<FileSizeLimit>(rlim_t(roomForBytes));
        QVERIFY(limit->isSet());
    }
    StartedConsole console(program, writeArguments, folder);
    QTRY_COMPARE_WITH_TIMEOUT(console.ended.count(), 1, 10000);
    limit.reset();

    const QString shown = console.window.findChild<QLabel *>(u"recordPath"_s)->text();
    QVERIFY2(shown.startsWith(u"Not recorded: "_s) && shown.contains(reason), qPrintable(shown));
    // A record that was made but not kept whole is named, so that what it holds can be found.
    const QStringList records = QDir(folder).entryList({u"*.log"_s}, QDir::Files);
    QCOMPARE(records.size(), recordMade ? 1 : 0);
    if (recordMade)
        QVERIFY2(shown.contains(records.constFirst()), qPrintable(shown));
}

// A run whose line the bench log does not take is still recorded; the window says both, after the
// verdict, which never waits for the log: a reader holding the log locked holds up nothing.
void TestConsoleWindow::saysWhenTheRunIsNotInTheBenchLog_data()
{
    QTest::addColumn<bool>("heldLocked");
    QTest::addColumn<QString>("why"); // %1: the log's path
    QTest::newRow("a folder in the log's place") << false << u"cannot open the bench log %1: Is a directory"_s;
    QTest::newRow("held locked by a reader") << true << u"another program held the bench log %1 locked for 2 s"_s;
}

void TestConsoleWindow::saysWhenTheRunIsNotInTheBenchLog()
{
    QFETCH(bool, heldLocked);
    QFETCH(QString, why);

    const QString folder = m_directory->filePath(u"quellart/runs"_s);
    const QString log = m_directory->filePath(u"quellart/bench.csv"_s);
    int reader = -1;
    if (heldLocked) {
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writeFile(log, {}));
        reader = ::open(QFile::encodeName(log).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(reader >= 0);
        QCOMPARE(::flock(reader, LOCK_SH), 0);
    } else {
        QVERIFY(QDir().mkpath(log));
    }
    QElapsedTimer clock;
    clock.start();
    StartedConsole console(writeTool("printf 'Wrote block 1\\n'\nexit 4\n"), writeArguments, folder, log);
    QTRY_COMPARE_WITH_TIMEOUT(console.ended.count(), 1, 10000);
    // Well before the lock is given up.
    QVERIFY2(clock.elapsed() < runlog::benchLogLockWaitMs, QByteArray::number(clock.elapsed()).constData());
    const QLabel *recordPath = console.window.findChild<QLabel *>(u"recordPath"_s);
    const QString notLogged = u"Not in the bench log: "_s + why.arg(log);
    // Whole in the tooltip and for a screen reader; the line shows what fits.
    QTRY_VERIFY2_WITH_TIMEOUT(recordPath->toolTip().endsWith(notLogged), qPrintable(recordPath->toolTip()), 5000);
    QVERIFY2(recordPath->toolTip().startsWith(u"Recorded in "_s + folder), qPrintable(recordPath->toolTip()));
    QCOMPARE(recordPath->accessibleDescription(), recordPath->toolTip());
    if (reader >= 0)
        ::close(reader);
}

// A line break, or any control character, in a path stays on the command's one line; the record's
// command line is tested with the record.
void TestConsoleWindow::spellsOutControlCharactersInWords_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("shown");

    QTest::newRow("line feed") << u"my\nfw.bin"_s << u"my\\nfw.bin"_s;
    QTest::newRow("carriage return") << u"fw.bin\r"_s << u"fw.bin\\r"_s;
    QTest::newRow("escape") << u"\x1b[2Jfw.bin"_s << u"\\x1b[2Jfw.bin"_s;
    QTest::newRow("tab and blank") << u"my fw\t.bin"_s << u"\"my fw\\t.bin\""_s;
    QTest::newRow("backslash") << u"a\\nb.bin"_s << u"a\\\\nb.bin"_s;
}

void TestConsoleWindow::spellsOutControlCharactersInWords()
{
    QFETCH(QString, word);
    QFETCH(QString, shown);

    const QString program = writeTool("exit 0\n");
    StartedConsole console(program, {u"-w"_s, word, u"/dev/ttyUSB0"_s});
    QTRY_COMPARE_WITH_TIMEOUT(console.ended.count(), 1, 10000);

    QCOMPARE(console.window.findChild<QLineEdit *>(u"commandLine"_s)->text(),
             program + u" -w "_s + shown + u" /dev/ttyUSB0"_s);
}

// The relay ends in the middle of a write, killed: its socket closes with no end said. The tool
// goes with the relay, so the window says the write was cut.
void TestConsoleWindow::relayEndingMidWriteIsACutWrite()
{
    int sockets[2];
    QCOMPARE(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets), 0);
    ConsoleWindow window(u"stm32flash"_s, writeArguments, sockets[0]);
    QSignalSpy ended(&window, &ConsoleWindow::toolEnded);
    window.show();
    const QByteArray said = relayMessage('L', "/home/u/.local/state/quellart/runs/run-000000001.log")
        + relayMessage('O', "Write to memory\n\rWrote and verified address 0x08002800 (16.41%) ");
    QCOMPARE(::write(sockets[1], said.constData(), size_t(said.size())), ssize_t(said.size()));
    QTRY_COMPARE(window.findChild<QProgressBar *>(u"progress"_s)->value(), 16);
    ::close(sockets[1]);

    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 5000);
    QCOMPARE(window.findChild<QLabel *>(u"verdictHeading"_s)->text(), u"Write failed"_s);
    const QString verdict = window.findChild<QLabel *>(u"verdict"_s)->text();
    QVERIFY2(verdict.contains(u"the write was cut"_s), qPrintable(verdict));
    QVERIFY2(!verdict.contains(u"not known"_s), qPrintable(verdict));
    QCOMPARE(window.history().size(), 0);
    QVERIFY(!window.findChild<QAbstractButton *>(u"writeAgainButton"_s)->isEnabled());
}

void TestConsoleWindow::relayEndingBetweenRunsEndsWriteAgain_data()
{
    QTest::addColumn<bool>("seenBeforeWriteAgain");
    QTest::newRow("seen before Write again") << true;
    QTest::newRow("found as the reminder is answered") << false;
}

// A relay killed after its run has ended can start no other: the console says so and keeps the last
// run's verdict, where it would otherwise wait for ever on a run that never comes.
void TestConsoleWindow::relayEndingBetweenRunsEndsWriteAgain()
{
    QFETCH(bool, seenBeforeWriteAgain);
    FakeRelay relay;
    ConsoleWindow window(u"/usr/bin/stm32flash"_s, writeArguments, relay.windowSocket());
    QSignalSpy ended(&window, &ConsoleWindow::toolEnded);
    window.show();
    QVERIFY(relay.tellRun(finishedWrite, "exit 0 1000"));
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    auto *againButton = window.findChild<QAbstractButton *>(u"writeAgainButton"_s);
    QVERIFY(againButton->isEnabled());

    if (seenBeforeWriteAgain) {
        relay.hangUp();
        QTRY_VERIFY(!againButton->isEnabled());
        window.writeAgain();
        QVERIFY(!window.findChild<QMessageBox *>(u"notice"_s));
    } else {
        window.writeAgain();
        QMessageBox *reminder = nullptr;
        QTRY_VERIFY((reminder = window.findChild<QMessageBox *>(u"notice"_s)) && reminder->isVisible());
        // Answered before the window has heard of the relay's end.
        relay.hangUp();
        reminder->button(QMessageBox::Ok)->click();
    }
    QVERIFY(window.toolHasEnded());
    QVERIFY(!againButton->isEnabled());
    auto *note = window.findChild<QLabel *>(u"relayGoneNote"_s);
    QVERIFY(note && note->isVisible());
    QVERIFY2(note->text().contains(u"relay has ended"_s) && note->text().contains(u"Write again"_s),
             qPrintable(note->text()));
    QCOMPARE(window.findChild<QLabel *>(u"verdictHeading"_s)->text(), u"Written and verified"_s);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(window.history().size(), 1);
    QVERIFY(!window.findChild<QCheckBox *>(u"automaticWrite"_s)->isEnabled());
}

void TestConsoleWindow::keysCloseAnEndedConsole_data()
{
    QTest::addColumn<QKeyCombination>("keys");
    QTest::newRow("Escape") << QKeyCombination(Qt::Key_Escape);
    QTest::newRow("Ctrl+W") << QKeyCombination(Qt::CTRL | Qt::Key_W);
}

void TestConsoleWindow::keysCloseAnEndedConsole()
{
    QFETCH(QKeyCombination, keys);
    StartedConsole console(writeTool("printf 'done\\n'\n"), writeArguments);
    console.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&console.window));
    QTRY_COMPARE_WITH_TIMEOUT(console.ended.count(), 1, 10000);
    QTest::keyClick(QApplication::focusWidget(), keys.key(), keys.keyboardModifiers());
    QTRY_VERIFY(!console.window.isVisible());
}

void TestConsoleWindow::writeAgainRunsTheSameCommandAgain_data()
{
    QTest::addColumn<QString>("trigger");

    QTest::newRow("button") << u"button"_s;
    QTest::newRow("Ctrl+R") << u"Ctrl+R"_s;
    QTest::newRow("Enter on the focused button") << u"Enter"_s;
}

void TestConsoleWindow::writeAgainRunsTheSameCommandAgain()
{
    QFETCH(QString, trigger);

    // Each run notes its arguments; the first board takes the write, the second fails.
    const QString calls = m_directory->filePath(u"calls"_s);
    const QString marker = m_directory->filePath(u"written once"_s);
    const QString program = writeTool("printf '%s|' \"$@\" >> '" + QFile::encodeName(calls) + "'\n"
                                      "printf '\\n' >> '" + QFile::encodeName(calls) + "'\n"
                                      "status=0\n"
                                      "if [ -e '" + QFile::encodeName(marker) + "' ]; then status=1; fi\n"
                                      ": > '" + QFile::encodeName(marker) + "'\n"
                                      + writingOutput + "exit $status\n");
    StartedConsole console(program, writeArguments);
    console.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&console.window));
    QTRY_COMPARE_WITH_TIMEOUT(console.ended.count(), 1, 10000);
    QCOMPARE(console.window.history().size(), 1);

    auto *againButton = console.window.findChild<QAbstractButton *>(u"writeAgainButton"_s);
    QVERIFY(againButton->isEnabled());
    if (trigger == u"Ctrl+R") {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier);
    } else if (trigger == u"Enter") {
        againButton->setFocus();
        QTest::keyClick(againButton, Qt::Key_Return);
    } else {
        againButton->click();
    }
    QMessageBox *reminder = nullptr;
    QTRY_VERIFY((reminder = console.window.findChild<QMessageBox *>(u"notice"_s)) && reminder->isVisible());
    QCOMPARE(reminder->text(), u"Once the programming is ready, please powercycle the unit"_s);
    reminder->button(QMessageBox::Ok)->click();

    const QString line = writeArguments.join(u'|') + u'|';
    QVERIFY(!console.window.toolHasEnded());
    QVERIFY(!againButton->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(console.ended.count(), 2, 10000);

    QFile file(calls);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromLocal8Bit(file.readAll()).split(u'\n', Qt::SkipEmptyParts), (QStringList{line, line}));
    // The view shows the second run alone.
    QCOMPARE(console.outputLines().count(u"stm32flash 0.7"_s), 1);
    QCOMPARE(console.heading(), u"Write failed"_s);
    const QStringList history = historyRows(console.window);
    QCOMPARE(history.size(), 2);
    QVERIFY2(history.at(0).startsWith(u"1  \u2713 written"_s), qPrintable(history.at(0)));
    QVERIFY2(history.at(1).startsWith(u"2  \u2717 failed"_s), qPrintable(history.at(1)));
    QCOMPARE(console.window.windowTitle(),
             u"/dev/ttyUSB0 \u2013 \u2717 failed \u2013 %1 \u00b7 2 runs, 1 failed"_s
                 .arg(console.window.history().countText().section(u" \u00b7 "_s, 0, 0)));
    QCOMPARE(console.window.history().boardsWritten(), 1);
    QCOMPARE(console.window.history().boardsNotWritten(), 1);
    QVERIFY(againButton->isEnabled());
}

void TestConsoleWindow::writeAgainStartsOnlyOnceTheReminderIsConfirmed_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QByteArray>("requests");

    QTest::newRow("confirmed") << QMessageBox::Ok << QByteArray(1, relay::protocol::againRequest);
    QTest::newRow("cancelled") << QMessageBox::Cancel << QByteArray();
}

// The window asks its relay for the run as the reminder is answered, so the requests the relay has
// by then are all that answer starts.
void TestConsoleWindow::writeAgainStartsOnlyOnceTheReminderIsConfirmed()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QByteArray, requests);

    FakeRelay relay;
    ConsoleWindow window(u"/usr/bin/stm32flash"_s, writeArguments, relay.windowSocket());
    QSignalSpy ended(&window, &ConsoleWindow::toolEnded);
    window.show();
    QVERIFY(relay.tellRun(finishedWrite, "exit 0 1000"));
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);

    window.writeAgain();
    QMessageBox *reminder = nullptr;
    QTRY_VERIFY((reminder = window.findChild<QMessageBox *>(u"notice"_s)) && reminder->isVisible());
    QCOMPARE(reminder->text(), u"Once the programming is ready, please powercycle the unit"_s);
    reminder->button(answer)->click();

    QCOMPARE(relay.requests(), requests);
    QCOMPARE(window.toolHasEnded(), requests.isEmpty());
    QCOMPARE(ended.count(), 1);
    QCOMPARE(window.history().size(), 1);
}

// The log tells on its own which firmware went into the board and how that ended: the command as
// typed, the firmware's path and whole SHA-256, the output as shown, the verdict with its detail.
void TestConsoleWindow::savesAndCopiesTheLog()
{
    const QString firmware = m_directory->filePath(u"my fw 2.1.bin"_s);
    const QByteArray image(3000, '\x5a');
    {
        QFile file(firmware);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(image) == image.size());
    }
    const QString program = writeTool(writingOutput);
    const QStringList arguments = flashjob::toolArguments(firmware, u"/dev/ttyUSB0"_s);
    StartedConsole console(program, arguments);
    QTRY_COMPARE_WITH_TIMEOUT(console.ended.count(), 1, 10000);
    const QString shown = console.window.findChild<QPlainTextEdit *>(u"output"_s)->toPlainText();
    QVERIFY(shown.endsWith(u'\n'));

    QGuiApplication::clipboard()->clear();
    console.window.findChild<QAbstractButton *>(u"copyLogButton"_s)->click();
    const QString copied = QGuiApplication::clipboard()->text();
    const QStringList lines = copied.split(u'\n');
    QCOMPARE(lines.at(0), u"Command: %1 -v -w \"%2\" -i rts,-rts /dev/ttyUSB0"_s.arg(program, firmware));
    QCOMPARE(lines.at(1), u"Firmware: "_s + firmware);
    QCOMPARE(lines.at(2),
             u"SHA-256: "_s + QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Sha256).toHex()));
    QCOMPARE(lines.at(3), QString());
    QVERIFY2(copied.contains(u"\n\n"_s + shown + u"\nResult: Written and verified\n"_s), qPrintable(copied));
    const QString detail = console.window.findChild<QLabel *>(u"verdict"_s)->text();
    QVERIFY(detail.contains(u"my fw 2.1.bin"_s));
    QVERIFY2(copied.endsWith(u"\nResult: Written and verified\n"_s + detail + u'\n'), qPrintable(copied));

    const QString path = m_directory->filePath(u"saved.log"_s);
    console.window.findChild<QAbstractButton *>(u"saveLogButton"_s)->click();
    QFileDialog *dialog = nullptr;
    QTRY_VERIFY((dialog = console.window.findChild<QFileDialog *>(u"saveLogDialog"_s)) && dialog->isVisible());
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    dialog->selectFile(path);
    static_cast<QDialog *>(dialog)->accept();
    QFile saved(path);
    QTRY_VERIFY(saved.exists());
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(saved.readAll()), copied);
}

// A rebuild after the run does not change which firmware the run wrote: the log names it by the
// SHA-256 the bench log gives it, as the relay read it before the tool started.
void TestConsoleWindow::copiedLogNamesTheFirmwareTheBenchLogNames()
{
    const QString firmware = m_directory->filePath(u"app.bin"_s);
    const QByteArray written(3000, '\x5a');
    QVERIFY(writeFile(firmware, written));
    const QString log = m_directory->filePath(u"quellart/bench.csv"_s);
    StartedConsole console(writeTool(writingOutput), flashjob::toolArguments(firmware, u"/dev/ttyUSB0"_s),
                           m_directory->filePath(u"quellart/runs"_s), log);
    QTRY_COMPARE_WITH_TIMEOUT(console.ended.count(), 1, 10000);
    QVERIFY(writeFile(firmware, QByteArray(3000, '\x33')));

    console.window.copyLog();
    const QString copied = QGuiApplication::clipboard()->text();
    const QRegularExpression sha256(u"[0-9a-f]{64}"_s);
    const QString named = sha256.match(copied).captured();
    QFile bench(log);
    QTRY_VERIFY(bench.exists() && bench.size() > 0);
    QVERIFY(bench.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = bench.readAll().trimmed().split('\n');
    QCOMPARE(named, sha256.match(QString::fromUtf8(lines.last())).captured());
    QCOMPARE(named, QString::fromLatin1(QCryptographicHash::hash(written, QCryptographicHash::Sha256).toHex()));
}

// While the tool runs as well, the log names the firmware by what the relay read as the tool
// started, not by what the file holds now.
void TestConsoleWindow::copiedLogOfARunningWriteNamesTheFirmwareTheRelayRead()
{
    const QString firmware = m_directory->filePath(u"app.bin"_s);
    QVERIFY(writeFile(firmware, "rebuilt since"));
    FakeRelay relay;
    ConsoleWindow window(u"/usr/bin/stm32flash"_s, flashjob::toolArguments(firmware, u"/dev/ttyUSB0"_s),
                         relay.windowSocket());
    window.show();
    const std::string read(64, 'b');
    QVERIFY(relay.tell(relay::protocol::FirmwareRead,
                       QByteArray::fromStdString(relay::protocol::firmwarePayload(3000, read))));
    QVERIFY(relay.tell(relay::protocol::Output, "stm32flash 0.7\r\n"));
    QTRY_VERIFY(window.findChild<QPlainTextEdit *>(u"output"_s)->toPlainText().contains(u"stm32flash 0.7"_s));

    window.copyLog();
    const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n');
    QCOMPARE(lines.at(2), u"SHA-256: "_s + QString::fromStdString(read));
}

// While the tool runs there is no verdict yet, and the log says so; a firmware file that is gone
// is named without a fingerprint.
void TestConsoleWindow::copiedLogOfARunningWrite()
{
    FakeRelay relay;
    ConsoleWindow window(u"/usr/bin/stm32flash"_s, writeArguments, relay.windowSocket());
    window.show();
    QVERIFY(relay.tell(relay::protocol::Output, "stm32flash 0.7\r\nWrite to memory\r\n"));
    auto *output = window.findChild<QPlainTextEdit *>(u"output"_s);
    QTRY_VERIFY(output->toPlainText().contains(u"Write to memory"_s));

    QGuiApplication::clipboard()->clear();
    window.copyLog();
    const QString copied = QGuiApplication::clipboard()->text();
    QVERIFY2(copied.startsWith(u"Command: /usr/bin/stm32flash -v -w \"/home/u/my fw/app.bin\" -i rts,-rts /dev/ttyUSB0\n"
                               "Firmware: /home/u/my fw/app.bin\n"
                               "SHA-256: none, the file is gone\n\n"
                               "stm32flash 0.7\nWrite to memory\n"_s),
             qPrintable(copied));
    QVERIFY2(copied.endsWith(u"\nResult: none yet, stm32flash is still running\n"_s), qPrintable(copied));
}

// On a station with a broker, the relay tells the window where the run's result is after its end and
// again as that changes; the next run starts with nothing said of its own result.
// From the line view's row: a minimised console comes back as it was, on top and active.
void TestConsoleWindow::raiseRequestBringsTheConsoleForward_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::newRow("normal") << false;
    QTest::newRow("maximised") << true;
}

void TestConsoleWindow::raiseRequestBringsTheConsoleForward()
{
    QFETCH(bool, maximised);
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    FakeRelay relay;
    ConsoleWindow window(u"/usr/bin/stm32flash"_s, writeArguments, relay.windowSocket());
    window.listenForRaise(runtime.path());
    if (maximised)
        window.showMaximized();
    window.showMinimized();
    QTRY_VERIFY(window.isMinimized());
    QWidget other;
    other.show();
    other.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &other);

    // The console's port as the relay names it: its command's last word.
    QVERIFY(consolereach::raiseConsole(runtime.path(), u"/dev/ttyUSB0"_s));
    QTRY_VERIFY(!window.isMinimized());
    QVERIFY(window.isVisible());
    QCOMPARE(window.isMaximized(), maximised);
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    QVERIFY(!consolereach::raiseConsole(runtime.path(), u"/dev/ttyUSB1"_s));
}

void TestConsoleWindow::consoleThatCannotBeReachedSaysSoInItsRecord()
{
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QVERIFY(QDir().mkpath(runtime.filePath(u"quellart-line/consoles"_s)));
    QVERIFY(QFile::setPermissions(runtime.filePath(u"quellart-line/consoles"_s),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::WriteOther | QFile::ExeOther));
    FakeRelay relay;
    ConsoleWindow window(u"/usr/bin/stm32flash"_s, writeArguments, relay.windowSocket());
    window.listenForRaise(runtime.path());
    window.show();
    QTRY_VERIFY(relay.requests().contains("This console cannot be brought forward from the line view: "));
}

void TestConsoleWindow::saysWhetherTheResultReachedTheLine()
{
    FakeRelay relay;
    ConsoleWindow window(u"/usr/bin/stm32flash"_s, writeArguments, relay.windowSocket());
    window.show();
    QSignalSpy ended(&window, &ConsoleWindow::toolEnded);
    auto *delivery = window.findChild<QLabel *>(u"deliveryLine"_s);
    QVERIFY(delivery);
    QVERIFY(relay.tellRun("Wrote and verified address 0x08000400 (100.00%) Done.\r\n", "exit 0 900"));
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    // A station without a broker never hears of the line.
    QVERIFY(delivery->isHidden());

    relay::protocol::LineDelivery waiting;
    waiting.problem = "unreachable";
    waiting.since = QDateTime::currentSecsSinceEpoch() - 60;
    QVERIFY(relay.tell(relay::protocol::ToLine, QByteArray::fromStdString(relay::protocol::deliveryPayload(waiting))));
    QTRY_VERIFY(delivery->isVisible());
    QVERIFY2(delivery->toolTip().startsWith(u"Waiting to send to the line: broker unreachable since "_s),
             qPrintable(delivery->toolTip()));
    QCOMPARE(delivery->accessibleDescription(), delivery->toolTip());

    relay::protocol::LineDelivery sent;
    sent.state = relay::protocol::LineDelivery::State::Sent;
    QVERIFY(relay.tell(relay::protocol::ToLine, QByteArray::fromStdString(relay::protocol::deliveryPayload(sent))));
    QTRY_COMPARE(delivery->toolTip(), u"Sent to the line."_s);

    window.writeAgain();
    QMessageBox *reminder = nullptr;
    QTRY_VERIFY((reminder = window.findChild<QMessageBox *>(u"notice"_s)) && reminder->isVisible());
    reminder->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(delivery->isHidden());
}

void TestConsoleWindow::verdictAndHistoryFollowTheToolsReport_data()
{
    QTest::addColumn<QString>("transcript");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<bool>("written");

    QTest::newRow("written and verified") << "success" << u"Written and verified"_s << true;
    QTest::newRow("written without read-back") << "success-unverified" << u"Written, not verified"_s << true;
    QTest::newRow("empty image: erased, nothing written") << "empty-image" << u"Write failed"_s << false;
    QTest::newRow("image larger than the flash") << "image-larger-than-flash" << u"Write failed"_s << false;
}

// Every run here ends with exit status 0; only what the tool reported decides.
void TestConsoleWindow::verdictAndHistoryFollowTheToolsReport()
{
    QFETCH(QString, transcript);
    QFETCH(QString, heading);
    QFETCH(bool, written);

    const Transcript run = loadTranscript(transcript);
    QVERIFY2(run.loaded, qPrintable(transcript));
    QCOMPARE(run.end.exitStatus(), 0);
    FakeRelay relay;
    ConsoleWindow window(u"/usr/bin/stm32flash"_s, run.arguments, relay.windowSocket());
    QSignalSpy ended(&window, &ConsoleWindow::toolEnded);
    window.show();
    QVERIFY(relay.tellRun(run.output.toUtf8(), "exit 0 2500"));
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);

    QCOMPARE(window.findChild<QLabel *>(u"verdictHeading"_s)->text(), heading);
    QCOMPARE(window.history().succeeded(), written ? 1 : 0);
    QCOMPARE(window.history().failed(), written ? 0 : 1);
    const QString mark = written ? u"\u2713 written"_s : u"\u2717 failed"_s;
    QVERIFY2(window.windowTitle().endsWith(mark), qPrintable(window.windowTitle()));
    QVERIFY2(historyRows(window).join(u'\n').contains(mark), qPrintable(historyRows(window).join(u'\n')));
}

void TestConsoleWindow::writeAgainChecksTheFirmwareFirst_data()
{
    QTest::addColumn<QString>("replacement");
    QTest::newRow("file emptied") << u"empty"_s;
    QTest::newRow("FIFO in the file's place") << u"fifo"_s;
}

// Write again refuses what Write refuses, with Write's own notice, before any reminder; the file is
// never opened, so a FIFO that nobody writes holds nothing up. Once the file is right again, Write
// again runs.
void TestConsoleWindow::writeAgainChecksTheFirmwareFirst()
{
    QFETCH(QString, replacement);

    const QString firmware = m_directory->filePath(u"app.bin"_s);
    const auto writeFirmware = [&firmware] {
        QFile file(firmware);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(QByteArray(256, '\x5a')) == 256;
    };
    QVERIFY(writeFirmware());
    FakeRelay relay;
    ConsoleWindow window(u"/usr/bin/stm32flash"_s, flashjob::toolArguments(firmware, u"/dev/ttyUSB0"_s),
                         relay.windowSocket());
    QSignalSpy ended(&window, &ConsoleWindow::toolEnded);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(relay.tellRun(finishedWrite, "exit 0 1000"));
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);

    if (replacement == u"empty") {
        QFile file(firmware);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    } else {
        QVERIFY(QFile::remove(firmware));
        QCOMPARE(mkfifo(QFile::encodeName(firmware).constData(), 0600), 0);
    }
    flashjob::WriteFacts facts;
    facts.firmwarePath = firmware;
    facts.firmware = flashjob::firmwareKind(firmware);
    facts.toolPath = u"/usr/bin/stm32flash"_s;
    const QString writeRefusal = flashjob::planWrite(facts).refusal;
    QVERIFY(!writeRefusal.isEmpty());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier);
    QMessageBox *notice = nullptr;
    QTRY_VERIFY((notice = window.findChild<QMessageBox *>(u"notice"_s)) && notice->isVisible());
    QCOMPARE(notice->text(), writeRefusal);
    QVERIFY(!notice->button(QMessageBox::Cancel));
    notice->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(!window.findChild<QMessageBox *>(u"notice"_s));
    QCOMPARE(relay.requests(), QByteArray());
    QVERIFY(window.toolHasEnded());
    QCOMPARE(window.history().size(), 1);

    QVERIFY(QFile::remove(firmware));
    QVERIFY(writeFirmware());
    window.writeAgain();
    QTRY_VERIFY((notice = window.findChild<QMessageBox *>(u"notice"_s)) && notice->isVisible());
    QCOMPARE(notice->text(), flashjob::powerCycleNotice(true));
    notice->button(QMessageBox::Ok)->click();
    QCOMPARE(relay.requests(), QByteArray(1, relay::protocol::againRequest));
}

void TestConsoleWindow::reminderOfAGoneWindowStartsNothing_data()
{
    QTest::addColumn<bool>("destroyed");
    QTest::newRow("window closed") << false;
    QTest::newRow("window destroyed") << true;
}

// A closed window is gone for its user: its reminder goes with it, and so does the application once
// no window is left, instead of staying behind to start a write nobody sees.
void TestConsoleWindow::reminderOfAGoneWindowStartsNothing()
{
    QFETCH(bool, destroyed);

    FakeRelay relay;
    auto window = std::make_unique<ConsoleWindow>(u"/usr/bin/stm32flash"_s, writeArguments, relay.windowSocket());
    QSignalSpy ended(window.get(), &ConsoleWindow::toolEnded);
    window->show();
    QVERIFY(relay.tellRun(finishedWrite, "exit 0 1000"));
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    window->writeAgain();
    QPointer<QMessageBox> reminder = window->findChild<QMessageBox *>(u"notice"_s);
    QVERIFY(reminder && reminder->isVisible());

    if (destroyed) {
        window.reset();
    } else {
        window->close();
        QVERIFY(!window->isVisible());
    }
    // Nothing of the console is left on screen, and nothing is left to answer.
    QTRY_VERIFY(!reminder);
    const QWidgetList windows = QApplication::topLevelWidgets();
    QVERIFY(std::none_of(windows.cbegin(), windows.cend(), [](const QWidget *shown) { return shown->isVisible(); }));
    QCOMPARE(relay.requests(), QByteArray());
}

// A flood leaves out output twice: the relay drops what the window cannot take, and the view keeps
// only its latest lines. A log copied or saved then says so at its head.
void TestConsoleWindow::copiedAndSavedLogsMarkOutputLeftOut()
{
    FakeRelay relay;
    ConsoleWindow window(u"/usr/bin/stm32flash"_s, writeArguments, relay.windowSocket());
    QSignalSpy ended(&window, &ConsoleWindow::toolEnded);
    window.show();
    QByteArray flood;
    for (int line = 0; line < console::TerminalBuffer::maximumLineCount + 100; ++line)
        flood += "Wrote block " + QByteArray::number(line) + "\r\n";
    QVERIFY(relay.tell(relay::protocol::Output, "stm32flash 0.7\r\n"));
    QVERIFY(relay.tell(relay::protocol::LeftOut, "123456789"));
    QVERIFY(relay.tellRun(flood, "exit 1 5000"));
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    const QString shown = window.findChild<QPlainTextEdit *>(u"output"_s)->toPlainText();
    QVERIFY(!shown.contains(u"stm32flash 0.7"_s));
    QVERIFY(!shown.contains(u"123456789"_s));

    window.copyLog();
    const QString copied = QGuiApplication::clipboard()->text();
    // The output follows the command and the firmware, after a blank line.
    const QStringList head = copied.mid(copied.indexOf(u"\n\n"_s) + 2).split(u'\n').first(2);
    QCOMPARE(head.at(0), u"[The start of the output is left out: the window keeps only its latest lines]"_s);
    QVERIFY2(head.at(1).startsWith(u"[123456789 bytes of output not shown"_s), qPrintable(head.at(1)));
    QVERIFY(copied.contains(shown + u"\nResult: Write failed\n"_s));

    const QString path = m_directory->filePath(u"saved.log"_s);
    window.saveLog();
    QFileDialog *dialog = nullptr;
    QTRY_VERIFY((dialog = window.findChild<QFileDialog *>(u"saveLogDialog"_s)) && dialog->isVisible());
    dialog->selectFile(path);
    static_cast<QDialog *>(dialog)->accept();
    QFile saved(path);
    QTRY_VERIFY(saved.exists());
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(saved.readAll()), copied);
}

void TestConsoleWindow::removesReadProtectionOnlyAfterYes_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("runs");
    QTest::newRow("Yes") << int(ModalDriver::Dismissal::YesButton) << true;
    QTest::newRow("No") << int(ModalDriver::Dismissal::NoButton) << false;
    QTest::newRow("Escape") << int(ModalDriver::Dismissal::EscapeKey) << false;
}

// The action offered after a refused erase asks first, and then asks the relay for exactly
// -k -i rts,-rts and the port as the user gave it, each a word of its own.
void TestConsoleWindow::removesReadProtectionOnlyAfterYes()
{
    QFETCH(int, answer);
    QFETCH(bool, runs);
    // English with its plural forms, for the counts.
    installBuiltTranslations(QLocale(u"C"_s));
    const auto cleanUp = qScopeGuard([] { withdrawTranslations(); });
    const Transcript protectedChip = loadTranscript(u"read-protected"_s);
    QVERIFY(protectedChip.loaded);
    const QString port = u"/dev/serial/by-id/usb-My Adapter-if00"_s;
    QStringList arguments = protectedChip.arguments;
    arguments.replaceInStrings(u"/dev/ttyQuellartCapture"_s, port);
    FakeRelay relay;
    ConsoleWindow window(u"/usr/bin/stm32flash"_s, arguments, relay.windowSocket());
    QSignalSpy ended(&window, &ConsoleWindow::toolEnded);
    window.show();
    auto *removeButton = window.findChild<QPushButton *>(u"removeProtectionButton"_s);
    QVERIFY(removeButton);
    QVERIFY(!removeButton->isVisible());
    QVERIFY(relay.tellRun(protectedChip.output.toUtf8(), "exit 1 900"));
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QVERIFY(removeButton->isVisible());

    {
        ModalDriver driver{ModalDriver::Dismissal(answer)};
        removeButton->click();
        QTRY_COMPARE_WITH_TIMEOUT(driver.texts.size(), 1, 10000);
        QVERIFY2(driver.texts.constFirst().contains(u"erases the whole chip"_s), qPrintable(driver.texts.constFirst()));
        QVERIFY2(driver.texts.constFirst().contains(u"/usr/bin/stm32flash -k -i rts,-rts \""_s + port + u'"'),
                 qPrintable(driver.texts.constFirst()));
        QTRY_VERIFY(!window.findChild<QMessageBox *>(u"protectionQuestion"_s));
    }

    const QByteArray words = QByteArray("-k\0-i\0rts,-rts\0", 15) + port.toLocal8Bit() + '\0';
    QByteArray expected(1, relay::protocol::otherRunRequest);
    expected += char(words.size()) + QByteArray(3, '\0') + words;
    QCOMPARE(relay.requests(), runs ? expected : QByteArray());
    QCOMPARE(window.toolHasEnded(), !runs);
    if (!runs)
        return;
    QCOMPARE(window.findChild<QLineEdit *>(u"commandLine"_s)->text(),
             u"/usr/bin/stm32flash -k -i rts,-rts \""_s + port + u'"');
    const Transcript lifted = loadTranscript(u"read-protection-removed"_s);
    QVERIFY(lifted.loaded);
    QVERIFY(relay.tellRun(lifted.output.toUtf8(), "exit 0 400"));
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 2, 10000);
    QCOMPARE(window.findChild<QLabel *>(u"verdictHeading"_s)->text(), u"Read protection removed"_s);
    QVERIFY(!removeButton->isVisible());
    QVERIFY(window.findChild<QPushButton *>(u"writeAgainButton"_s)->isEnabled());
    QCOMPARE(window.history().size(), 2);
    QCOMPARE(window.history().succeeded(), 0);
    QVERIFY(historyRows(window).at(1).contains(u"read protection removed"_s));
    // The title and the totals say what the removal did, at once: the board is not written yet.
    auto *totals = window.findChild<QLabel *>(u"totals"_s);
    const QString notYet = u"0 boards written, 1 not yet (run 2) \u00b7 2 runs, 1 failed"_s;
    QCOMPARE(totals->text(), notYet);
    QCOMPARE(window.windowTitle(), port + u" \u2013 \u2713 read protection removed \u2013 "_s + notYet);

    // Write again is the write, not the removal again.
    {
        ModalDriver reminder;
        window.writeAgain();
        QTRY_COMPARE_WITH_TIMEOUT(relay.requests(), expected + relay::protocol::againRequest, 10000);
    }
    QCOMPARE(window.findChild<QLineEdit *>(u"commandLine"_s)->text().split(u' ').at(1), u"-v"_s);
    // The recovered board, written: one board, and the failed run is no longer a board not written.
    QVERIFY(relay.tellRun(finishedWrite, "exit 0 1000"));
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 3, 10000);
    const QString written = u"1 board written \u00b7 3 runs, 1 failed"_s;
    QCOMPARE(totals->text(), written);
    QCOMPARE(window.windowTitle(), port + u" \u2013 \u2713 written \u2013 "_s + written);
}

void TestConsoleWindow::oversizeImageStopsTheTool_data()
{
    QTest::addColumn<QString>("transcript");
    QTest::addColumn<QString>("cutAfter"); // the output goes up to the end of the line that holds this
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<QString>("howFar");
    QTest::newRow("one byte too large, before the erase")
        << "image-larger-than-flash" << "- Flash" << true
        << "stm32flash was stopped before it erased or wrote anything: the chip is as it was.";
    QTest::newRow("one byte too large, erase begun")
        << "image-larger-than-flash" << "Erasing memory" << true
        << "stm32flash was stopped once it had begun to erase the chip, before it wrote any byte: the chip may be "
           "erased.";
    QTest::newRow("fills the flash exactly") << "image-fits-exactly" << "Erasing memory" << false << "";
}

// The chip's flash size comes within a second of the start: a write that cannot fit is stopped
// before it erases the chip for a minute's writing.
void TestConsoleWindow::oversizeImageStopsTheTool()
{
    QFETCH(QString, transcript);
    QFETCH(QString, cutAfter);
    QFETCH(bool, stopped);
    QFETCH(QString, howFar);
    const Transcript run = loadTranscript(transcript);
    QVERIFY(run.loaded);
    const qsizetype lineEnd = run.output.indexOf(u'\n', run.output.indexOf(cutAfter));
    QVERIFY(lineEnd > 0);
    FakeRelay relay;
    ConsoleWindow window(u"/usr/bin/stm32flash"_s, run.arguments, relay.windowSocket());
    QSignalSpy ended(&window, &ConsoleWindow::toolEnded);
    window.show();
    QVERIFY(relay.tell(relay::protocol::Output, run.output.first(lineEnd + 1).toUtf8()));
    const QByteArray stop(1, relay::protocol::oversizeStopRequest);
    if (!stopped) {
        // More output after the facts, then the end: a stop would have come with the facts.
        QVERIFY(relay.tell(relay::protocol::Output, "\rWrote and verified address 0x08000100 (0.20%) "));
        QVERIFY(relay.tellRun({}, "exit 0 30000"));
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
        QCOMPARE(relay.requests(), QByteArray());
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(relay.requests(), stop, 10000);
    // Output that comes before the tool ends asks for no second stop.
    QVERIFY(relay.tell(relay::protocol::Output, "\r\n"));
    QVERIFY(relay.tellRun({}, "signal 15 700"));
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QCOMPARE(relay.requests(), stop);
    const QString verdict = window.findChild<QLabel *>(u"verdict"_s)->text();
    QVERIFY2(verdict.startsWith(u"Stopped: the image is 131073 bytes, but the chip's flash holds 131072 bytes. "_s + howFar),
             qPrintable(verdict));
    QVERIFY2(verdict.endsWith(u"Check that the firmware was built for this chip."_s), qPrintable(verdict));
    QCOMPARE(window.findChild<QLabel *>(u"verdictHeading"_s)->text(), u"Write failed"_s);
}

void TestConsoleWindow::hintCommandIsShownWholeWithCopy()
{
    const Transcript silent = loadTranscript(u"chip-silent"_s);
    QVERIFY(silent.loaded);
    FakeRelay relay;
    ConsoleWindow window(u"/usr/bin/stm32flash"_s, silent.arguments, relay.windowSocket());
    QSignalSpy ended(&window, &ConsoleWindow::toolEnded);
    window.show();
    auto *command = window.findChild<QLabel *>(u"hintCommand"_s);
    QVERIFY(command);
    QVERIFY(!command->isVisible());
    QVERIFY(relay.tellRun(silent.output.toUtf8(), "exit 1 5000"));
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QVERIFY(command->isVisible());
    const QString expected = u"stm32flash -b 19200 "_s + silent.arguments.join(u' ');
    QCOMPARE(command->text().remove(QChar(u'\u2060')), expected);
    // A screen reader hears the command itself, not only what the label is for.
    QAccessibleInterface *readOut = QAccessible::queryAccessibleInterface(command);
    QVERIFY(readOut);
    QCOMPARE(readOut->text(QAccessible::Name), u"Command to run"_s);
    QCOMPARE(readOut->text(QAccessible::Description), expected);
    // The label's own description: without it, the interface would answer with the tooltip.
    QCOMPARE(command->accessibleDescription(), expected);
    QVERIFY(!window.findChild<QLabel *>(u"verdict"_s)->text().contains(expected));
    QGuiApplication::clipboard()->clear();
    window.findChild<QPushButton *>(u"copyCommandButton"_s)->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
}

void TestConsoleWindow::stopQuestionTitleFollowsTheWrite()
{
    FakeRelay relay;
    ConsoleWindow window(u"/usr/bin/stm32flash"_s, flashjob::toolArguments(u"/tmp/app.bin"_s, u"/dev/ttyUSB0"_s),
                         relay.windowSocket());
    window.show();
    QVERIFY(relay.tell(relay::protocol::Output, "\rWrote and verified address 0x08000100 (10.00%) "));
    QTRY_VERIFY(window.windowTitle().contains(u"10%"_s));
    window.close();
    QMessageBox *question = nullptr;
    QTRY_VERIFY((question = window.findChild<QMessageBox *>()) && question->isVisible());
    QVERIFY(relay.tell(relay::protocol::Output, "\rWrote and verified address 0x08000200 (62.00%) "));
    QTRY_VERIFY2(question->windowTitle().contains(u"62%"_s), qPrintable(question->windowTitle()));
    question->button(QMessageBox::No)->click();
}

void TestConsoleWindow::endedRunLeavesNoBlankLineAndAWholeRecordPath()
{
    FakeRelay relay;
    ConsoleWindow window(u"/usr/bin/stm32flash"_s, flashjob::toolArguments(u"/tmp/app.bin"_s, u"/dev/ttyUSB0"_s),
                         relay.windowSocket());
    QSignalSpy ended(&window, &ConsoleWindow::toolEnded);
    window.show();
    const QString path = u"/home/someone/.local/state/quellart/runs/2026-12-16T16-13-05-ttyUSB0-stm32flash-run.log"_s;
    QVERIFY(relay.tell(relay::protocol::RecordPath, path.toUtf8()));
    QVERIFY(relay.tellRun(finishedWrite, "exit 0 1000"));
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);

    QVERIFY(!window.findChild<QLabel *>(u"rateLine"_s)->isVisible());
    auto *record = window.findChild<QLabel *>(u"recordPath"_s);
    QCOMPARE(record->toolTip(), u"Recorded in "_s + path);
    QCOMPARE(record->accessibleDescription(), u"Recorded in "_s + path);
    auto *heading = window.findChild<QLabel *>(u"verdictHeading"_s);
    QCOMPARE(QApplication::focusWidget(), heading);
    // Focus without a caret: nothing in the heading can be edited or selected by keys.
    QCOMPARE(heading->textInteractionFlags(), Qt::NoTextInteraction);
}

// The record says why the tool was stopped: not by the user, but because the image cannot fit.
void TestConsoleWindow::oversizeStopIsRecordedAsTheConsoles()
{
    const QString folder = m_directory->filePath(u"records"_s);
    QVERIFY(QDir().mkpath(folder));
    StartedConsole console(writeTool("printf 'Size         : 131073\\n- Flash      : Up to 128KiB\\nErasing memory\\n'\n"
                                     "exec /bin/sleep 30\n"),
                           writeArguments, folder);
    QTRY_COMPARE_WITH_TIMEOUT(console.ended.count(), 1, 10000);
    QVERIFY(!console.run.toolRuns());
    const QStringList records = QDir(folder).entryList({u"*.log"_s}, QDir::Files);
    QCOMPARE(records.size(), 1);
    const QString record = readTextFile(QDir(folder).filePath(records.constFirst()));
    QVERIFY2(record.contains(u"[Stopped by the console: the image is larger than the chip's flash.]"_s), qPrintable(record));
    QVERIFY2(!record.contains(u"Stopped by the user"_s), qPrintable(record));
}

void TestConsoleWindow::writeAgainAsksAboutAChangedFirmware_data()
{
    QTest::addColumn<QByteArray>("rebuilt");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QByteArray>("requests");

    const QByteArray written(256, '\x5a');
    QByteArray oneByteOther = written;
    oneByteOther[200] = '\x5b';
    QTest::newRow("rebuilt, the new file written") << oneByteOther << QMessageBox::Ok << true
                                                   << QByteArray(1, relay::protocol::againRequest);
    QTest::newRow("rebuilt, cancelled") << oneByteOther << QMessageBox::Cancel << true << QByteArray();
    QTest::newRow("rewritten as it was: nothing to ask") << written << QMessageBox::Ok << false
                                                         << QByteArray(1, relay::protocol::againRequest);
}

// The verdict names the file and its fingerprint; a file rebuilt since is asked about with both
// fingerprints before the reminder, and nothing starts unless the user writes the new file.
void TestConsoleWindow::writeAgainAsksAboutAChangedFirmware()
{
    QFETCH(QByteArray, rebuilt);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, asked);
    QFETCH(QByteArray, requests);

    const QString firmware = m_directory->filePath(u"blinky-v1.2.3.bin"_s);
    const auto writeFirmware = [&firmware](const QByteArray &content) {
        QFile file(firmware);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
    };
    const auto fingerprint = [](const QByteArray &content) {
        return QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex().left(12));
    };
    const QByteArray written(256, '\x5a');
    QVERIFY(writeFirmware(written));
    FakeRelay relay;
    ConsoleWindow window(u"/usr/bin/stm32flash"_s, flashjob::toolArguments(firmware, u"/dev/ttyUSB0"_s),
                         relay.windowSocket());
    QSignalSpy ended(&window, &ConsoleWindow::toolEnded);
    window.show();
    QVERIFY(relay.tellRun(finishedWrite, "exit 0 1000", written));
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    const QString verdict = window.findChild<QLabel *>(u"verdict"_s)->text();
    QVERIFY2(verdict.contains(u"blinky-v1.2.3.bin"_s) && verdict.contains(fingerprint(written)), qPrintable(verdict));

    QVERIFY(writeFirmware(rebuilt));
    ModalDriver driver(answer);
    window.writeAgain();
    QTRY_VERIFY(!driver.texts.isEmpty() && !window.findChild<QMessageBox *>());
    QTRY_COMPARE(relay.requests(), requests);
    if (asked) {
        QVERIFY2(driver.texts.constFirst().contains(fingerprint(written))
                     && driver.texts.constFirst().contains(fingerprint(rebuilt)),
                 qPrintable(driver.texts.constFirst()));
    }
    const QStringList reminders = answer == QMessageBox::Ok ? QStringList{flashjob::powerCycleNotice(true)} : QStringList{};
    QCOMPARE(driver.texts.mid(asked ? 1 : 0), reminders);
}

// The file changes while the tool writes it, through the real relay: the verdict says so, and names
// the bytes read before the start; Write again then asks about the file as it is now, against those.
void TestConsoleWindow::firmwareChangedDuringTheRunIsAskedAbout()
{
    const QString firmware = m_directory->filePath(u"blinky.bin"_s);
    const QByteArray before(256, '\x5a');
    {
        QFile file(firmware);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(before) == before.size());
    }
    const QByteArray after = before + 'x';
    const QString program =
        writeTool("printf 'x' >> '" + QFile::encodeName(firmware) + "'\n" + writingOutput);
    StartedConsole console(program, flashjob::toolArguments(firmware, u"/dev/ttyUSB0"_s));
    QTRY_COMPARE_WITH_TIMEOUT(console.ended.count(), 1, 10000);
    const auto fingerprint = [](const QByteArray &content) {
        return QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex().left(12));
    };
    QCOMPARE(console.heading(), u"Write failed"_s);
    QVERIFY2(console.verdict().startsWith(u"Failed: blinky.bin changed while stm32flash wrote it"_s), qPrintable(console.verdict()));
    QVERIFY2(console.verdict().contains(fingerprint(before)), qPrintable(console.verdict()));

    ModalDriver driver(QMessageBox::Cancel);
    console.window.writeAgain();
    QTRY_VERIFY(!driver.texts.isEmpty() && !console.window.findChild<QMessageBox *>());
    QVERIFY2(driver.texts.constFirst().contains(fingerprint(before)) && driver.texts.constFirst().contains(fingerprint(after)),
             qPrintable(driver.texts.constFirst()));
}

// A file too large for any chip that reaches the relay, grown since the window looked, is refused
// there: the tool never starts, and the window says why as Write would have.
void TestConsoleWindow::firmwareTooLargeIsRefusedByTheRelay()
{
    const QString firmware = m_directory->filePath(u"huge.bin"_s);
    {
        QFile file(firmware);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64(1) << 30));
    }
    const QString ran = m_directory->filePath(u"ran"_s);
    const QString program = writeTool("printf x > '" + QFile::encodeName(ran) + "'\n" + writingOutput);
    StartedConsole console(program, flashjob::toolArguments(firmware, u"/dev/ttyUSB0"_s));
    QTRY_COMPARE_WITH_TIMEOUT(console.ended.count(), 1, 10000);
    QCOMPARE(console.heading(), u"Write failed"_s);
    QCOMPARE(console.verdict(), flashjob::tooLargeFirmwareNotice(firmware));
    QVERIFY(!QFile::exists(ran));
}

void TestConsoleWindow::historyScrollsWithinTheConsole_data()
{
    QTest::addColumn<int>("runs");
    QTest::addColumn<QString>("totals");
    // Every fourth run fails, and the run after it writes the same board.
    // More runs are counted on the history pane alone (test_historypane).
    QTest::newRow("10") << 10 << u"8 boards written \u00b7 10 runs, 2 failed"_s;
}

// Run after run, the console keeps its size and the history its height once it shows its few
// rows; the latest run shows, and the totals count every run.
void TestConsoleWindow::historyScrollsWithinTheConsole()
{
    QFETCH(int, runs);
    QFETCH(QString, totals);

    FakeRelay relay;
    ConsoleWindow window(u"/usr/bin/stm32flash"_s, writeArguments, relay.windowSocket());
    QSignalSpy ended(&window, &ConsoleWindow::toolEnded);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QSize size = window.size();
    auto *history = window.findChild<QTableView *>(u"history"_s);
    int heightAfterThirdRun = 0;
    for (int run = 1; run <= runs; ++run) {
        QVERIFY(relay.tellRun(finishedWrite, run % 4 == 0 ? "exit 1 1000" : "exit 0 1000"));
        QVERIFY(ended.count() == run || ended.wait(10000));
        QCOMPARE(ended.count(), run);
        if (run == 3)
            heightAfterThirdRun = history->height();
        if (run < runs) {
            // The reminder answered at once, as an operator with a batch of boards does.
            window.writeAgain();
            const QList<QMessageBox *> notices = window.findChildren<QMessageBox *>(u"notice"_s);
            const auto reminder = std::find_if(notices.begin(), notices.end(), [](QMessageBox *box) { return box->isVisible(); });
            QVERIFY(reminder != notices.end());
            (*reminder)->button(QMessageBox::Ok)->click();
            QVERIFY(!window.toolHasEnded());
            // Taken as the relay takes them, so that the socket's buffer never fills.
            QCOMPARE(relay.requests(), QByteArray(run, relay::protocol::againRequest));
        }
    }
    QCOMPARE(relay.requests(), QByteArray(runs - 1, relay::protocol::againRequest));
    QCOMPARE(window.size(), size);
    QVERIFY(history->isVisible());
    QCOMPARE(history->height(), heightAfterThirdRun);
    QApplication::processEvents();
    const QAbstractItemModel *model = history->model();
    QCOMPARE(model->rowCount(), runs);
    QVERIFY(history->viewport()->rect().contains(history->visualRect(model->index(runs - 1, 0))));

    // Each cell fits its column whole, for many more runs: test_historypane.
    QCOMPARE(window.findChild<QLabel *>(u"totals"_s)->text(), totals);
}

void TestConsoleWindow::commandLineShowsTheFileNameAndThePort_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("shortened");
    // What the line keeps beyond the file name and the port.
    QTest::addColumn<QString>("kept");

    const QString longPath = u"/home/operator/projects/boards/controller/build/release/output/controller-2.14.7-rc3.bin"_s;
    QTest::newRow("long path, narrow console") << u"/usr/bin/stm32flash"_s << longPath << 480 << true << u" -w "_s;
    // The program's folder goes first, all of it, and the firmware's keeps its start.
    QTest::newRow("long path, wide console")
        << u"/usr/bin/stm32flash"_s << longPath << 760 << true << u"stm32flash -v -w /home/operat"_s;
    QTest::newRow("blanks in the path") << u"/usr/bin/stm32flash"_s
                                        << u"/home/operator/my projects/board one/build/release/app v2.bin"_s << 480
                                        << true << u"app v2.bin"_s;
    QTest::newRow("long program path as well")
        << u"/home/operator/tools/stm32flash-0.7/build/bin/stm32flash"_s << longPath << 460 << true << u" -w "_s;
    QTest::newRow("short path: the whole command")
        << u"/usr/bin/stm32flash"_s << u"/tmp/app.bin"_s << 760 << false << u"/usr/bin/stm32flash -v -w /tmp/"_s;
}

// A command too long for its line gives up the middle of the program's folder, then the firmware's,
// then the program's name: the file name, where versions are, and the port show, all of the line
// without scrolling. The whole command
// is in the tooltip and for a screen reader, and follows the window's width.
void TestConsoleWindow::commandLineShowsTheFileNameAndThePort()
{
    QFETCH(QString, program);
    QFETCH(QString, firmware);
    QFETCH(int, width);
    QFETCH(bool, shortened);
    QFETCH(QString, kept);

    const QStringList arguments = flashjob::toolArguments(firmware, u"/dev/ttyUSB0"_s);
    FakeRelay relay;
    ConsoleWindow window(program, arguments, relay.windowSocket());
    window.resize(width, window.height());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *commandLine = window.findChild<QLineEdit *>(u"commandLine"_s);
    const QString whole = console::commandLineText(program, arguments);
    QCOMPARE(commandLine->toolTip(), whole);
    QCOMPARE(commandLine->accessibleDescription(), whole);

    const QString shown = commandLine->text();
    QCOMPARE(shown == whole, !shortened);
    QVERIFY2(shown.contains(u" -v -w "_s), qPrintable(shown));
    QVERIFY2(shown.contains(kept), qPrintable(shown));
    QVERIFY2(shown.contains(QFileInfo(firmware).fileName()), qPrintable(shown));
    QVERIFY2(shown.endsWith(u" -i rts,-rts /dev/ttyUSB0"_s), qPrintable(shown));
    // All of it on the line, nothing scrolled out of view at either end.
    commandLine->repaint();
    QCOMPARE(commandLine->inputMethodQuery(Qt::ImCursorPosition).toInt(), int(shown.size()));
    const QRect cursor = commandLine->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QVERIFY2(cursor.right() <= commandLine->contentsRect().right(), qPrintable(shown));
    // The caret's rectangle starts a pixel or two before it; a line scrolled to keep it in view would
    // have moved it back by the width of the text cut off.
    QVERIFY2(cursor.left() - commandLine->contentsRect().left() >= commandLine->fontMetrics().horizontalAdvance(shown) - 2,
             qPrintable(shown));

    // Wider, the line gets back what it gave up.
    window.resize(1600, window.height());
    QTRY_COMPARE(commandLine->text(), whole);
}

// Under the history the row of the automatic write, then the buttons, follow at once: a history of
// one run takes one row, of a few runs as many, never more than three, with no room kept for rows
// to come.
void TestConsoleWindow::historyLeavesNoEmptyBandAboveTheButtons()
{
    FakeRelay relay;
    ConsoleWindow window(u"/usr/bin/stm32flash"_s, writeArguments, relay.windowSocket());
    QSignalSpy ended(&window, &ConsoleWindow::toolEnded);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *history = window.findChild<QTableView *>(u"history"_s);
    auto *totals = window.findChild<QLabel *>(u"totals"_s);
    auto *nextRow = window.findChild<QWidget *>(u"automaticWrite"_s);
    for (int run = 1; run <= 5; ++run) {
        QVERIFY(relay.tellRun(finishedWrite, "exit 0 1000"));
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), run, 10000);
        QApplication::processEvents();
        QCOMPARE(history->height(), std::min(run, 3) * history->rowHeight(0));
        const int historyBottom = std::max(history->mapTo(&window, QPoint(0, history->height())).y(),
                                           totals->mapTo(&window, QPoint(0, totals->height())).y());
        const int gap = nextRow->mapTo(&window, QPoint()).y() - historyBottom;
        QVERIFY2(gap <= 2 * window.layout()->spacing(), qPrintable(u"run %1: %2 px"_s.arg(run).arg(gap)));
        if (run < 5) {
            window.writeAgain();
            QMessageBox *reminder = nullptr;
            QTRY_VERIFY((reminder = window.findChild<QMessageBox *>(u"notice"_s)) && reminder->isVisible());
            reminder->button(QMessageBox::Ok)->click();
        }
    }
}

void TestConsoleWindow::fitsTheSmallestPlaceItIsGiven_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::newRow("1366×768") << QRect(0, 0, 1366, 728);
    QTest::newRow("1920×1080") << QRect(0, 0, 1920, 1040);
}

// The place a console is given on a screen shared with others (less the window manager's frame)
// holds it whole after its second run, with its verdict, totals and history: nothing is pushed off.
void TestConsoleWindow::fitsTheSmallestPlaceItIsGiven()
{
    QFETCH(QRect, screen);
    const QSize smallest = console::consoleSize(screen, QSize(768, 556)) - QSize(8, 36);
    FakeRelay relay;
    ConsoleWindow window(u"/usr/bin/stm32flash"_s, writeArguments, relay.windowSocket());
    QSignalSpy ended(&window, &ConsoleWindow::toolEnded);
    window.resize(smallest);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(relay.tellRun(finishedWrite, "exit 0 1000"));
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    window.writeAgain();
    QMessageBox *reminder = nullptr;
    QTRY_VERIFY((reminder = window.findChild<QMessageBox *>(u"notice"_s)) && reminder->isVisible());
    reminder->button(QMessageBox::Ok)->click();
    QVERIFY(relay.tellRun(finishedWrite, "exit 0 1000"));
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 2, 10000);
    const QSize needed = window.minimumSizeHint();
    QVERIFY2(needed.width() <= smallest.width() && needed.height() <= smallest.height(),
             qPrintable(u"%1×%2 needed in %3×%4"_s.arg(needed.width()).arg(needed.height()).arg(smallest.width())
                            .arg(smallest.height())));
    QCOMPARE(window.size(), smallest);
    for (const QString &name : {u"closeButton"_s, u"writeAgainButton"_s, u"totals"_s, u"history"_s}) {
        auto *widget = window.findChild<QWidget *>(name);
        QVERIFY2(widget->isVisible() && window.rect().contains(QRect(widget->mapTo(&window, QPoint()), widget->size())),
                 qPrintable(name));
    }
}

void TestConsoleWindow::failedVerdictIsReadableWholeInItsPlace_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QSize>("size");
    const QSize frame(8, 36);
    const std::pair<const char *, QSize> places[] = {
        {"1366×768 shared by four", console::consoleSize(QRect(0, 0, 1366, 728), QSize(768, 556)) - frame},
        {"1920×1080 shared by eight", console::consoleSize(QRect(0, 0, 1920, 1040), QSize(768, 556)) - frame},
        // A screen as small as a cell: the smallest place any console is given.
        {"smallest cell", console::consoleSize(QRect(0, 0, 450, 340), QSize(768, 556)) - frame},
    };
    for (const QString &locale : {u"C"_s, u"de"_s, u"es"_s, u"fr"_s, u"ru"_s, u"zh_CN"_s}) {
        for (const auto &[place, size] : places)
            QTest::addRow("%s, %s", qPrintable(locale), place) << locale << size;
    }
}

// The silent chip's hint is the longest, with a command to copy. In the console's own place, in
// every language, each of the verdict's lines can be read whole without resizing anything: every
// label and the command have the room their text needs, and all of that room is on the screen.
void TestConsoleWindow::failedVerdictIsReadableWholeInItsPlace()
{
    QFETCH(QString, locale);
    QFETCH(QSize, size);
    if (locale == u"zh_CN" && !QFontDatabase::families(QFontDatabase::SimplifiedChinese).size())
        QSKIP("no font with Chinese characters is installed (Debian: fonts-wqy-microhei)");
    const Transcript silent = loadTranscript(u"chip-silent"_s);
    QVERIFY(silent.loaded);
    installBuiltTranslations(QLocale(locale));
    applyVisualStyle(*qApp, u":/styles/metropolis-ui-blue.qss"_s);
    const auto cleanUp = qScopeGuard([] {
        withdrawTranslations();
        qApp->setStyleSheet(QString());
    });
    FakeRelay relay;
    ConsoleWindow window(u"/usr/bin/stm32flash"_s, silent.arguments, relay.windowSocket());
    QSignalSpy ended(&window, &ConsoleWindow::toolEnded);
    window.resize(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(relay.tellRun(silent.output.toUtf8(), "exit 1 5000"));
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QApplication::processEvents();
    QCOMPARE(window.size(), size);

    auto *panel = window.findChild<QWidget *>(u"verdictPanel"_s);
    QVERIFY(panel);
    // The facts and the firmware are sentences in a row, which Chinese writes with no blank between.
    const QString detail = window.findChild<QLabel *>(u"verdict"_s)->text();
    QVERIFY2(!detail.contains(u"\u3002 "_s), qPrintable(detail));
    QList<QWidget *> lines;
    for (const QString &name : {u"verdictHeading"_s, u"verdict"_s, u"hintCommand"_s, u"copyCommandButton"_s}) {
        auto *line = panel->findChild<QWidget *>(name);
        QVERIFY2(line && line->isVisible(), qPrintable(name));
        lines << line;
    }
    for (QWidget *line : std::as_const(lines)) {
        const QSize needed(line->sizeHint().width(),
                           line->hasHeightForWidth() ? line->heightForWidth(line->width()) : line->sizeHint().height());
        const QRect shown = line->visibleRegion().boundingRect();
        const QString what = u"%1: %2×%3 needed, %4×%5 given, %6×%7 of it visible"_s.arg(line->objectName())
                                 .arg(needed.width()).arg(needed.height()).arg(line->width()).arg(line->height())
                                 .arg(shown.width()).arg(shown.height());
        if (!line->hasHeightForWidth())
            QVERIFY2(needed.width() <= line->width(), qPrintable(what));
        QVERIFY2(needed.height() <= line->height(), qPrintable(what));
        QVERIFY2(line->visibleRegion() == QRegion(line->rect()), qPrintable(what));
        QVERIFY2(window.rect().contains(QRect(line->mapTo(&window, QPoint()), line->size())), qPrintable(what));
    }
    // The run's line in the history, beside the totals, reads whole as well.
    auto *history = window.findChild<QTableView *>(u"history"_s);
    const int lastColumn = history->model()->columnCount() - 1;
    int rowWidth = history->fontMetrics().horizontalAdvance(history->model()->index(0, lastColumn).data().toString());
    for (int column = 0; column < lastColumn; ++column)
        rowWidth += history->columnWidth(column);
    QVERIFY2(rowWidth <= history->viewport()->width(),
             qPrintable(u"%1 px of history in %2 px"_s.arg(rowWidth).arg(history->viewport()->width())));
    QVERIFY(!history->horizontalScrollBar()->isVisible());
    QVERIFY(history->viewport()->height() >= history->rowHeight(0));
}

void TestConsoleWindow::outputFoldsOnlyWhereTheVerdictNeedsTheRoom_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("folded");
    QTest::newRow("a console of its own") << QSize(760, 520) << false;
    QTest::newRow("the smallest cell")
        << console::consoleSize(QRect(0, 0, 450, 340), QSize(768, 556)) - QSize(8, 36) << true;
}

// Folded, the output is a click away, and the verdict scrolls rather than being cut beside it;
// the next run shows its output again.
void TestConsoleWindow::outputFoldsOnlyWhereTheVerdictNeedsTheRoom()
{
    QFETCH(QSize, size);
    QFETCH(bool, folded);
    const Transcript silent = loadTranscript(u"chip-silent"_s);
    QVERIFY(silent.loaded);
    FakeRelay relay;
    ConsoleWindow window(u"/usr/bin/stm32flash"_s, silent.arguments, relay.windowSocket());
    QSignalSpy ended(&window, &ConsoleWindow::toolEnded);
    window.resize(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *output = window.findChild<QPlainTextEdit *>(u"output"_s);
    auto *toggle = window.findChild<QPushButton *>(u"outputToggle"_s);
    auto *verdict = window.findChild<QWidget *>(u"verdictPanel"_s);
    QVERIFY(output->isVisible());
    QVERIFY(!toggle->isVisible());
    QVERIFY(relay.tellRun(silent.output.toUtf8(), "exit 1 5000"));
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QCOMPARE(output->isVisible(), !folded);
    QCOMPARE(toggle->isVisible(), folded);
    if (!folded)
        return;
    QCOMPARE(toggle->text(), u"Show output"_s);
    toggle->click();
    QApplication::processEvents();
    QVERIFY(output->isVisible());
    QVERIFY(window.findChild<QWidget *>(u"commandLine"_s)->isVisible());
    QCOMPARE(toggle->text(), u"Hide output"_s);
    QCOMPARE(window.size(), size);
    QVERIFY2(verdict->height() >= verdict->heightForWidth(verdict->width()),
             qPrintable(u"%1 px of %2"_s.arg(verdict->height()).arg(verdict->heightForWidth(verdict->width()))));
    auto *area = window.findChild<QScrollArea *>(u"verdictArea"_s);
    QCOMPARE(area->verticalScrollBar()->maximum(), std::max(0, verdict->height() - area->viewport()->height()));

    window.writeAgain();
    QMessageBox *reminder = nullptr;
    QTRY_VERIFY((reminder = window.findChild<QMessageBox *>(u"notice"_s)) && reminder->isVisible());
    reminder->button(QMessageBox::Ok)->click();
    QVERIFY(output->isVisible());
    QVERIFY(!toggle->isVisible());
}

void TestConsoleWindow::stopAsksAsCloseDoesAndKeepsTheConsole_data()
{
    QTest::addColumn<bool>("escape"); // the key rather than the button
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("Stop, then No") << false << QMessageBox::No;
    QTest::newRow("Stop, then Yes") << false << QMessageBox::Yes;
    QTest::newRow("Escape, then No") << true << QMessageBox::No;
    QTest::newRow("Escape, then Yes") << true << QMessageBox::Yes;
}

// Stop, and Escape while the tool runs, ask the question Close asks; Yes stops the tool and the
// console stays, with the verdict of a stopped write; No lets it run on. Once the tool has ended
// there is nothing to stop.
void TestConsoleWindow::stopAsksAsCloseDoesAndKeepsTheConsole()
{
    QFETCH(bool, escape);
    QFETCH(QMessageBox::StandardButton, answer);
    StartedConsole console(writeTool("printf 'started\\n'\ni=0\nwhile :; do /bin/sleep 0.05; i=$((i+1)); echo \"tick $i\"; done\n"),
                           writeArguments);
    console.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&console.window));
    QTRY_COMPARE_WITH_TIMEOUT(console.outputLines().constFirst(), u"started"_s, 10000);
    auto *stop = console.window.findChild<QPushButton *>(u"stopButton"_s);
    QVERIFY(stop && stop->isVisible());
    QCOMPARE(stop->accessibleName(), u"Stop"_s);

    ModalDriver answerer(answer);
    if (escape)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else
        stop->click();
    QTRY_COMPARE_WITH_TIMEOUT(answerer.texts.size(), 1, 5000);
    QCOMPARE(answerer.texts.first(), console::stopQuestion(u"stm32flash"_s));
    QTRY_VERIFY(!console.window.findChild<QMessageBox *>(u"stopQuestion"_s));
    QVERIFY(console.window.isVisible());
    if (answer == QMessageBox::No) {
        QVERIFY(console.run.toolRuns());
        QCOMPARE(console.ended.count(), 0);
        QVERIFY(stop->isVisible());
        console.stopTool();
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(console.ended.count(), 1, 5000);
    QVERIFY(!console.run.toolRuns());
    QVERIFY(console.window.isVisible());
    QCOMPARE(console.heading(), u"Write failed"_s);
    QVERIFY2(console.verdict().contains(u"stopped before it finished"_s), qPrintable(console.verdict()));
    QVERIFY(!stop->isVisible());
}

void TestConsoleWindow::hintCommandBreaksOnlyBetweenWords_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("transcript");
    QTest::addColumn<QSize>("size");
    const QSize frame(8, 36);
    const std::pair<const char *, QSize> places[] = {
        {"1366×768 shared by four", console::consoleSize(QRect(0, 0, 1366, 728), QSize(768, 556)) - frame},
        // What openbox gave a console beside the main window on 1366×768.
        {"beside the main window", QSize(447, 348)},
        {"smallest cell", console::consoleSize(QRect(0, 0, 450, 340), QSize(768, 556)) - frame},
    };
    for (const QString &locale : {u"C"_s, u"de"_s, u"es"_s, u"fr"_s, u"ru"_s, u"zh_CN"_s}) {
        for (const QString &transcript : {u"read-protected"_s, u"chip-silent"_s}) {
            for (const auto &[place, size] : places)
                QTest::addRow("%s, %s, %s", qPrintable(locale), qPrintable(transcript), place)
                    << locale << transcript << size;
        }
    }
}

// The command below a hint, in the console's compact place and in each language: where it takes
// more than a line, each line ends between two of its words, never inside "-i" or "rts,-rts", and
// every line is in view; the Copy button takes it whole.
void TestConsoleWindow::hintCommandBreaksOnlyBetweenWords()
{
    QFETCH(QString, locale);
    QFETCH(QString, transcript);
    QFETCH(QSize, size);
    if (locale == u"zh_CN" && !QFontDatabase::families(QFontDatabase::SimplifiedChinese).size())
        QSKIP("no font with Chinese characters is installed (Debian: fonts-wqy-microhei)");
    Transcript run = loadTranscript(transcript);
    QVERIFY(run.loaded);
    // The port the command ends with, as long as a simulated chip's.
    run.arguments.replaceInStrings(u"/dev/ttyQuellartCapture"_s, u"/dev/ttyQSIMB1"_s);
    installBuiltTranslations(QLocale(locale));
    applyVisualStyle(*qApp, u":/styles/metropolis-ui-blue.qss"_s);
    const auto cleanUp = qScopeGuard([] {
        withdrawTranslations();
        qApp->setStyleSheet(QString());
    });
    FakeRelay relay;
    ConsoleWindow window(u"/usr/bin/stm32flash"_s, run.arguments, relay.windowSocket());
    QSignalSpy ended(&window, &ConsoleWindow::toolEnded);
    window.resize(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(relay.tellRun(run.output.toUtf8(), "exit 1 5000"));
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QApplication::processEvents();

    auto *label = window.findChild<QLabel *>(u"hintCommand"_s);
    QVERIFY(label && label->isVisible());
    const QString command = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Description);
    QVERIFY(command.startsWith(u"stm32flash "_s));
    // The label's lines as it lays them out: its text wrapped to the room inside it.
    const QString shown = label->text();
    QCOMPARE(QString(shown).remove(QChar(u'\u2060')), command);
    QTextLayout layout(shown, label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    qreal linesHeight = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label->contentsRect().width());
        line.setPosition(QPointF(0, linesHeight));
        linesHeight += line.height();
        lines << shown.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    const QString shownLines = QString(lines.join(u'|')).remove(QChar(u'\u2060'));
    for (qsizetype line = 0; line + 1 < lines.size(); ++line)
        QVERIFY2(lines.at(line).endsWith(u' '), qPrintable(shownLines));
    // Every line in view as the verdict comes, with nothing to scroll: the label holds them all, and
    // the window shows each where it lies.
    const QRect contents = label->contentsRect();
    QVERIFY2(qCeil(linesHeight) <= contents.height(),
             qPrintable(u"%1 px of lines in %2 px: %3"_s.arg(linesHeight).arg(contents.height()).arg(shownLines)));
    const int top = contents.top() + (contents.height() - qCeil(linesHeight)) / 2;
    for (int line = 0; line < layout.lineCount(); ++line) {
        const QRect lineRect = layout.lineAt(line).naturalTextRect().translated(contents.left(), top).toAlignedRect()
                                   & contents;
        QVERIFY2((QRegion(lineRect) - label->visibleRegion()).isEmpty(),
                 qPrintable(u"line %1 of %2 at %3 px, %4 px high, not in view: %5"_s.arg(line + 1).arg(layout.lineCount())
                                .arg(label->mapTo(&window, lineRect.topLeft()).y()).arg(lineRect.height()).arg(shownLines)));
    }
    QGuiApplication::clipboard()->clear();
    window.findChild<QPushButton *>(u"copyCommandButton"_s)->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), command);
}

void TestConsoleWindow::toolsLastLineShowsWhenTheOutputDoes_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("transcript");
    QTest::addColumn<QString>("lastLine");
    const QString missing = u"Failed to open port: /dev/ttyQuellartNoSuchPort"_s;
    for (const QString &locale : {u"C"_s, u"de"_s, u"zh_CN"_s}) {
        QTest::addRow("%s, port missing", qPrintable(locale)) << locale << u"port-missing"_s << missing;
        QTest::addRow("%s, written", qPrintable(locale))
            << locale << u"success"_s << u"Wrote and verified address 0x08004e20 (100.00%) Done."_s;
    }
}

// In the compact place a console has on 1366×768, once the run has ended and the output is shown
// (at once, or by Show output), the last line the tool wrote is in view whole, not the blank
// lines after it.
void TestConsoleWindow::toolsLastLineShowsWhenTheOutputDoes()
{
    QFETCH(QString, locale);
    QFETCH(QString, transcript);
    QFETCH(QString, lastLine);
    if (locale == u"zh_CN" && !QFontDatabase::families(QFontDatabase::SimplifiedChinese).size())
        QSKIP("no font with Chinese characters is installed (Debian: fonts-wqy-microhei)");
    const Transcript run = loadTranscript(transcript);
    QVERIFY(run.loaded);
    installBuiltTranslations(QLocale(locale));
    applyVisualStyle(*qApp, u":/styles/metropolis-ui-blue.qss"_s);
    const auto cleanUp = qScopeGuard([] {
        withdrawTranslations();
        qApp->setStyleSheet(QString());
    });
    FakeRelay relay;
    ConsoleWindow window(u"/usr/bin/stm32flash"_s, run.arguments, relay.windowSocket());
    QSignalSpy ended(&window, &ConsoleWindow::toolEnded);
    window.resize(console::consoleSize(QRect(0, 0, 1366, 728), QSize(768, 556)) - QSize(8, 36));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(relay.tellRun(run.output.toUtf8(), run.end.exitStatus() == 0 ? "exit 0 1000" : "exit 1 1000"));
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QApplication::processEvents();
    auto *output = window.findChild<QPlainTextEdit *>(u"output"_s);
    auto *toggle = window.findChild<QPushButton *>(u"outputToggle"_s);
    if (!output->isVisible()) {
        QVERIFY(toggle->isVisible());
        toggle->click();
        QApplication::processEvents();
    }
    QVERIFY(output->isVisible());
    QTextBlock block = output->document()->lastBlock();
    while (block.text().trimmed().isEmpty() && block.previous().isValid())
        block = block.previous();
    QCOMPARE(block.text(), lastLine);
    // Once the window has settled at its size; the caret's rectangle, rounded out, reaches a pixel
    // past the line's own.
    const auto lineShows = [&] {
        const QRect line = output->cursorRect(QTextCursor(block));
        return line.top() >= 0 && line.bottom() <= output->viewport()->height();
    };
    QTRY_VERIFY2(lineShows(), qPrintable(u"line at %1..%2 in a view %3 px high"_s
                                             .arg(output->cursorRect(QTextCursor(block)).top())
                                             .arg(output->cursorRect(QTextCursor(block)).bottom())
                                             .arg(output->viewport()->height())));
}

void TestConsoleWindow::lastLineStaysInViewOfATooSmallPane_data()
{
    QTest::addColumn<QString>("transcript");
    QTest::addColumn<QString>("lastLine");
    QTest::newRow("port missing") << u"port-missing"_s << u"Failed to open port: /dev/ttyQuellartNoSuchPort"_s;
    QTest::newRow("written") << u"success"_s << u"Wrote and verified address 0x08004e20 (100.00%) Done."_s;
}

// Output longer than the pane before the tool's last line, and more blank lines after it than the
// pane holds: neither the pane's first lines nor its very end would show the last line. Once the
// run has ended it is in view, at the bottom, with the lines before it above.
void TestConsoleWindow::lastLineStaysInViewOfATooSmallPane()
{
    QFETCH(QString, transcript);
    QFETCH(QString, lastLine);
    const Transcript run = loadTranscript(transcript);
    QVERIFY(run.loaded);
    QString written;
    for (int line = 1; line <= 80; ++line)
        written += u"Line %1 before the end\n"_s.arg(line);
    written += run.output + QString(80, u'\n');
    FakeRelay relay;
    ConsoleWindow window(u"/usr/bin/stm32flash"_s, run.arguments, relay.windowSocket());
    QSignalSpy ended(&window, &ConsoleWindow::toolEnded);
    window.resize(console::consoleSize(QRect(0, 0, 1366, 728), QSize(768, 556)) - QSize(8, 36));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(relay.tellRun(written.toUtf8(), run.end.exitStatus() == 0 ? "exit 0 1000" : "exit 1 1000"));
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QApplication::processEvents();
    auto *output = window.findChild<QPlainTextEdit *>(u"output"_s);
    auto *toggle = window.findChild<QPushButton *>(u"outputToggle"_s);
    if (!output->isVisible()) {
        toggle->click();
        QApplication::processEvents();
    }
    QVERIFY(output->isVisible());
    QTextBlock last = output->document()->lastBlock();
    while (last.text().trimmed().isEmpty() && last.previous().isValid())
        last = last.previous();
    QCOMPARE(last.text(), lastLine);
    QScrollBar *scrollBar = output->verticalScrollBar();
    const auto inView = [&](const QTextBlock &block) {
        // The caret's rectangle, rounded out, reaches a pixel past the line's own.
        const QRect line = output->cursorRect(QTextCursor(block));
        return line.top() >= 0 && line.bottom() <= output->viewport()->height();
    };
    const auto where = [&] {
        return u"line %1 at %2 px in a view %3 px high, scrolled to %4 of %5"_s.arg(last.blockNumber())
            .arg(output->cursorRect(QTextCursor(last)).top()).arg(output->viewport()->height())
            .arg(scrollBar->value()).arg(scrollBar->maximum());
    };
    QTRY_VERIFY2(inView(last), qPrintable(where()));
    QVERIFY2(scrollBar->value() > 0 && scrollBar->value() < scrollBar->maximum(), qPrintable(where()));
    QVERIFY2(inView(last.previous()), qPrintable(where()));
    // At the bottom: the view one line further up would lose it.
    scrollBar->setValue(scrollBar->value() - 1);
    QVERIFY2(!inView(last), qPrintable(where()));
}

void TestConsoleWindow::recordPathShowsItsFileNameWhole_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("transcript");
    for (const QString &locale : {u"C"_s, u"de"_s, u"zh_CN"_s}) {
        // With the read-protected chip's verdict, Remove read protection takes room in the buttons' row.
        for (const QString &transcript : {u"success"_s, u"read-protected"_s})
            QTest::addRow("%s, %s", qPrintable(locale), qPrintable(transcript)) << locale << transcript;
    }
}

// In the compact place and at the line's narrowest, the record's file name, which tells one run's
// record from another's, shows whole; the folder gives way. The whole path is in the tooltip and
// for a screen reader.
void TestConsoleWindow::recordPathShowsItsFileNameWhole()
{
    QFETCH(QString, locale);
    QFETCH(QString, transcript);
    if (locale == u"zh_CN" && !QFontDatabase::families(QFontDatabase::SimplifiedChinese).size())
        QSKIP("no font with Chinese characters is installed (Debian: fonts-wqy-microhei)");
    const Transcript run = loadTranscript(transcript);
    QVERIFY(run.loaded);
    installBuiltTranslations(QLocale(locale));
    applyVisualStyle(*qApp, u":/styles/metropolis-ui-blue.qss"_s);
    const auto cleanUp = qScopeGuard([] {
        withdrawTranslations();
        qApp->setStyleSheet(QString());
    });
    FakeRelay relay;
    ConsoleWindow window(u"/usr/bin/stm32flash"_s, run.arguments, relay.windowSocket());
    QSignalSpy ended(&window, &ConsoleWindow::toolEnded);
    const QSize size = console::consoleSize(QRect(0, 0, 1366, 728), QSize(768, 556)) - QSize(8, 36);
    window.resize(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString name = u"run-000001217-20261217-153758.log"_s;
    // A folder too long for any console's width: the line must give something up.
    const QString path = u"/home/someone-with-a-long-name/"_s + u"a-folder-of-many-folders/"_s.repeated(6)
                         + u".local/state/quellart/runs/"_s + name;
    QVERIFY(relay.tell(relay::protocol::RecordPath, path.toUtf8()));
    QVERIFY(relay.tellRun(run.output.toUtf8(), run.end.exitStatus() == 0 ? "exit 0 1000" : "exit 1 1000"));
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QApplication::processEvents();
    QCOMPARE(window.size(), size);
    // It folds with the output where the verdict needs the room.
    auto *toggle = window.findChild<QPushButton *>(u"outputToggle"_s);
    if (toggle->isVisible() && !toggle->isChecked()) {
        toggle->click();
        QApplication::processEvents();
    }
    auto *record = window.findChild<QLabel *>(u"recordPath"_s);
    QVERIFY(record->isVisible());
    QVERIFY(record->toolTip().contains(path));
    QVERIFY(record->accessibleDescription().contains(path));
    const auto showsTheNameWhole = [&] {
        return record->text().endsWith(name)
               && record->fontMetrics().horizontalAdvance(record->text()) <= record->contentsRect().width()
               && window.rect().contains(QRect(record->mapTo(&window, QPoint()), record->size()));
    };
    const auto shown = [&] { return u"%1 in %2 px"_s.arg(record->text()).arg(record->contentsRect().width()); };
    QVERIFY2(showsTheNameWhole(), qPrintable(shown()));
    // As narrow as a layout may make it, where the line cut in its middle would cut into the name.
    record->setFixedWidth(record->minimumSizeHint().width());
    QApplication::processEvents();
    const QString cutInTheMiddle = record->fontMetrics().elidedText(record->toolTip(), Qt::ElideMiddle,
                                                                   record->contentsRect().width());
    QVERIFY2(!cutInTheMiddle.endsWith(name), qPrintable(cutInTheMiddle));
    QVERIFY2(showsTheNameWhole(), qPrintable(shown()));
}

// 1920×1080 at scale 2 is 960×540 device-independent pixels: a console as it starts, and once it has
// shown a failed run's verdict, fits the size it is given there, and two of that size show beside
// the main window without covering it or each other.
void TestConsoleWindow::twoConsolesFitBesideTheMainWindowAtScaleTwo()
{
    const Transcript silent = loadTranscript(u"chip-silent"_s);
    QVERIFY(silent.loaded);
    applyVisualStyle(*qApp, u":/styles/metropolis-ui-blue.qss"_s);
    const auto cleanUp = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    const QRect screen(0, 0, 960, 540);
    const QRect mainWindow(0, 0, 443, 274);
    const QSize frame(8, 36);
    FakeRelay relay;
    ConsoleWindow window(u"/usr/bin/stm32flash"_s, silent.arguments, relay.windowSocket());
    QSignalSpy ended(&window, &ConsoleWindow::toolEnded);
    const QSize size = console::consoleSizeBeside(screen, mainWindow, window.size() + frame,
                                                  window.minimumSizeHint() + frame);
    const QRect first = console::placeConsole(screen, mainWindow, {}, size);
    const QRect second = console::placeConsole(screen, mainWindow, {first}, size);
    for (const QRect &placed : {first, second}) {
        const QString which = u"%1,%2 %3×%4"_s.arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height());
        QVERIFY2(screen.contains(placed) && !placed.intersects(mainWindow), qPrintable(which));
    }
    QVERIFY(!first.intersects(second));
    window.resize(size - frame);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(relay.tellRun(silent.output.toUtf8(), "exit 1 5000"));
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QApplication::processEvents();
    QCOMPARE(window.size(), size - frame);
}

QTEST_MAIN(TestConsoleWindow)
#include "test_consolewindow.moc"
