/*
 * Runs the console window against fake tools and checks what a user would see. A test writes a
 * script into a temporary folder and starts it through a relay; the window is given the relay's
 * socket, and the test then polls for the end signal or for the shown text. Polling with a time
 * limit is needed because the tool is a separate process whose output arrives only while the event
 * loop runs. Widgets are looked up by object name, so renaming one in the window breaks these
 * tests. Tests share no state but the accessibility setup made once at the start.
 */
#include "consoleaccessibility.h"
#include "consolewindow.h"
#include "relayedrun.h"
#include "shellscript.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The firmware path holds a space on purpose, so the command line shown must quote it, and a rerun
// must still pass it as one argument. The port stands last; window titles are expected to begin
// with it.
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
    // An empty record folder is the default; the tests that look for a record file pass a folder
    // of their own.
    StartedConsole(const QString &program, const QStringList &arguments, const QString &recordFolder = {})
        : run(program, arguments, recordFolder)
        , window(program, arguments, run.windowSocket())
    {
        window.show();
    }

    // Empty parts are kept, so output that ends with a line end gives an empty last element: "a\n"
    // becomes {"a", ""}, while "started" without a line end gives one element.
    QStringList outputLines() const
    {
        return window.findChild<QPlainTextEdit *>(u"output"_s)->toPlainText().split(u'\n');
    }
    int progress() const { return window.findChild<QProgressBar *>(u"progress"_s)->value(); }
    QString verdict() const { return window.findChild<QLabel *>(u"verdict"_s)->text(); }
    QString heading() const { return window.findChild<QLabel *>(u"verdictHeading"_s)->text(); }
    void stopTool() { run.killTool(); }

    // The order of these three members matters. The window's constructor takes the socket from the
    // run, and the spy connects to the finished window, so each needs the one before it.
    // Destruction goes the other way: spy, window, then run.
    RelayedRun run;
    ConsoleWindow window;
    // Connected before the constructor's body shows the window, and so before a test starts to
    // wait. The count grows by one for each run that ends, which lets the rerun test wait for 2.
    QSignalSpy ended{&window, &ConsoleWindow::toolEnded};
};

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
    void lineAndParagraphSeparatorsStayInTheirLine_data();
    void lineAndParagraphSeparatorsStayInTheirLine();
    void viewHoldsBoundedTextOfEndlessOutput();
    void verdictIsAnAlertThatTakesFocus();
    void saysWhereTheRunIsRecorded();
    void keepsTheLatestRecordsOnly();
    void keysCloseAnEndedConsole_data();
    void keysCloseAnEndedConsole();
    void writeAgainRunsTheSameCommandAgain_data();
    void writeAgainRunsTheSameCommandAgain();
    void savesAndCopiesTheLog();

private:
    // Returns the path of the script, or an empty string if it could not be written. The file name
    // is fixed, so a second call within one test would replace the first script.
    QString writeTool(const QByteArray &body);

    std::unique_ptr<QTemporaryDir> m_directory;
};

void TestConsoleWindow::initTestCase()
{
    // Done once for the whole class, ahead of the first window that a test creates.
    installConsoleAccessibility();
}

// Qt Test calls this before each row of a data-driven test, not just before each function.
// Replacing the pointer deletes the previous folder with its scripts and records, so the marker
// and call files of one row cannot reach the next.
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

    // The title carries the port, then a mark and a word for the result. With a single run behind
    // it there is no tally; the rerun test expects one after the second run.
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

    // The exit line follows the output, so both rows print the same text and differ in the exit
    // status alone. Whatever differs in the window must come from that status.
    const QString program = writeTool(writingOutput + "exit " + QByteArray::number(exitStatus) + '\n');
    StartedConsole console(program, writeArguments);
    QTRY_COMPARE_WITH_TIMEOUT(console.ended.count(), 1, 10000);

    QCOMPARE(console.window.windowTitle(), title);
    // Only the argument with a space gets quotes; the others appear as they were given.
    QCOMPARE(console.window.findChild<QLineEdit *>(u"commandLine"_s)->text(),
             program + u" -v -w \"/home/u/my fw/app.bin\" -i rts,-rts /dev/ttyUSB0"_s);
    // Six lines remain of the script's output. The three progress texts each begin with a carriage
    // return and are at least as long as the one before, so the last one replaces the others
    // entirely. The byte 0xFF becomes U+FFFD, and the empty last element stands for the line after
    // the final line end.
    QCOMPARE(console.outputLines(), (QStringList{"stm32flash 0.7", "", "Write to memory",
                                                 "Wrote and verified address 0x08000200 (100.00%) Done.",
                                                 u"bad \uFFFD byte"_s, ""}));
    QCOMPARE(console.progress(), 100);
    for (const QString &word : verdictWords)
        QVERIFY2(console.verdict().contains(word, Qt::CaseInsensitive), qPrintable(console.verdict()));
    QCOMPARE(console.heading(), heading);
    // The end of the tool must not close the window, or the user could not read the result.
    QVERIFY(console.window.isVisible());
}

void TestConsoleWindow::saysWhyTheToolDidNotStart_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("reason");

    // These are the system's own error texts for a path that does not exist and for a file without
    // execute permission.
    QTest::newRow("missing") << false << "No such file or directory";
    QTest::newRow("not executable") << true << "Permission denied";
}

void TestConsoleWindow::saysWhyTheToolDidNotStart()
{
    // A tool that never started still has to produce the end signal, which is what the test waits
    // for. The window then names the program and the system's reason instead of an exit status.
    QFETCH(bool, exists);
    QFETCH(QString, reason);

    const QString program = m_directory->filePath(u"stm32flash"_s);
    if (exists) {
        QFile file(program);
        // Opening for writing creates an empty file without execute permission, which is all this
        // row needs. The file closes at the end of the block, before the start is attempted.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    StartedConsole console(program, writeArguments);
    QTRY_COMPARE_WITH_TIMEOUT(console.ended.count(), 1, 10000);

    QVERIFY2(console.verdict().startsWith(program + u" could not be started"_s), qPrintable(console.verdict()));
    QVERIFY2(console.verdict().contains(reason), qPrintable(console.verdict()));
    // No output came, so the bar has to stay where it began.
    QCOMPARE(console.progress(), 0);
    QVERIFY(console.window.isVisible());
}

void TestConsoleWindow::showsOutputWhileTheToolRuns()
{
    // No line end follows the progress text, so it must be shown although its line is unfinished.
    // With exec the shell becomes the sleep, which leaves one process as the whole tool instead of
    // a shell with a child.
    StartedConsole console(writeTool("printf 'Write to memory\\n\\rWrote (45.67%%) '\nexec /bin/sleep 30\n"), {});
    QTRY_COMPARE_WITH_TIMEOUT(console.outputLines(), (QStringList{"Write to memory", "Wrote (45.67%) "}), 10000);
    // The fraction is cut off, not rounded: 45.67 shows as 45, where rounding would give 46.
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
    // One byte too many: 128 KiB is 131072 bytes and the image has 131073. The exit status is 0,
    // so the failure can be found only by comparing the two sizes, not from how the tool ended.
    QTest::newRow("sizes at the start") << QByteArray("printf 'Size         : 131073\\n- Flash      : Up to 128KiB\\n'\n")
                                        << QByteArray() << 0
        << QStringList{u"Failed: the image is 131073 bytes"_s, u"Check that the firmware was built for this chip."_s};
    // Here the size lines have long left the view by the time the tool ends. A verdict worked out
    // from the text still on display would miss them, so what explains a failure must be picked up
    // independently of what the view keeps.
    QTest::newRow("sizes at the start, far more lines than the view keeps")
        << QByteArray("printf 'Size         : 131073\\n- Flash      : Up to 128KiB\\n'\n"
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
    // The script is built as before, filler, after, exit. The 3000 filler lines keep the telling
    // lines away from the other end of the output, so looking at just the first or just the last
    // few lines cannot satisfy all rows.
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
    // Only the starts of the first and last verdict lines are compared, which leaves their endings
    // and any lines between them free to change.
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
    // The script prints in two batches and waits between them for a file named after itself with
    // ".go" added. That pause lets the test place the scroll bar while the output stands still.
    QFETCH(bool, atEnd);

    // The first batch stays 50 lines below the limit, so nothing has been dropped when the scroll
    // position is set. The second batch brings the total to 50 above it, which forces old lines
    // out while the view is being watched.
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
    // One block more than the lines printed, because the empty line after the last line end is a
    // block too. Reaching this count means the script is at its pause.
    QTRY_COMPARE_WITH_TIMEOUT(output->document()->blockCount(), firstLines + 1, 30000);

    // A plain text edit scrolls by lines, not by pixels, so a value set on this bar is the number
    // of the line at the top as long as no line wraps.
    QScrollBar *scrollBar = output->verticalScrollBar();
    const auto topLine = [output] { return output->cursorForPosition(QPoint(0, 0)).block().text(); };
    if (!atEnd)
        scrollBar->setValue(firstLines / 2);
    // Must be read before the go file exists, since from then on new lines may move the text.
    const QString lineOnTop = topLine();
    QFile go(program + u".go"_s);
    // Creating the file is the signal; the script looks only at whether it exists, never at its
    // contents.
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

    // NoButton stands for "no question expected"; it is never clicked, as the handler below turns
    // it into No.
    QTest::newRow("tool has ended: no question") << false << QMessageBox::NoButton << false;
    QTest::newRow("tool runs, keep it running") << true << QMessageBox::No << true;
    QTest::newRow("tool runs, stop it") << true << QMessageBox::Yes << false;
}

void TestConsoleWindow::closing()
{
    QFETCH(bool, toolRuns);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, windowStaysOpen);

    StartedConsole console(writeTool(toolRuns ? "printf started\nexec /bin/sleep 30\n" : "printf started\n"), writeArguments);
    // Waiting for the text first makes sure the tool really runs before the window is asked to
    // close. Without a line end in the script, the output is exactly one element.
    QTRY_COMPARE_WITH_TIMEOUT(console.outputLines(), QStringList{"started"}, 10000);
    if (!toolRuns)
        QTRY_COMPARE_WITH_TIMEOUT(console.ended.count(), 1, 10000);

    // The question is modal: answered from a timer, as a user would, while close() waits for it.
    QStringList questions;
    QTimer answerer;
    connect(&answerer, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // The timer ticks every 10 ms and finds nothing until the question is up.
        if (!box)
            return;
        // Stopped before the click, so that this handler answers one question and no more.
        answerer.stop();
        questions << box->text();
        // In the row that expects no question, one that appears anyway is answered with No. The
        // close would otherwise hang in it; the count of questions then reports the failure.
        box->button(answer == QMessageBox::NoButton ? QMessageBox::No : answer)->click();
    });
    answerer.start(10);
    console.window.close();

    if (toolRuns) {
        QTRY_COMPARE_WITH_TIMEOUT(questions.size(), 1, 5000);
        QVERIFY2(questions.first().contains(u"partly written"_s), qPrintable(questions.first()));
    }
    // Polled rather than checked at once, because the window may close only after the answer has
    // been handled.
    QTRY_COMPARE_WITH_TIMEOUT(console.window.isVisible(), windowStaysOpen, 5000);
    QCOMPARE(questions.size(), toolRuns ? 1 : 0);
    // Stopped, the tool ends at once; kept, it runs on.
    if (windowStaysOpen) {
        // A tool that was stopped by mistake needs a moment to end, so checking right after the
        // answer could pass wrongly.
        QTest::qWait(200);
        QVERIFY(console.run.toolRuns());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!console.run.toolRuns(), 5000);
    }
}

// Each close while the tool prints asks once, a close that comes while the question is open adds no
// second one, and No leaves the tool running and the window open, round after round.
void TestConsoleWindow::closingAgainAndAgainWhileTheToolRuns()
{
    // The endless loop prints every 20 ms or so, which keeps output arriving while questions open
    // and close.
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
    // One round goes Close, CloseAgain, Answer, Pause. The driver handles one step per tick, and
    // the two steps that need an open question stay where they are until there is one.
    enum class Step { Close, CloseAgain, Answer, Pause } step = Step::Close;
    const auto visibleQuestions = [] {
        int count = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            count += qobject_cast<QMessageBox *>(widget) && widget->isVisible();
        return count;
    };
    QTimer driver;
    connect(&driver, &QTimer::timeout, this, [&] {
        // Sampled before the step is handled. A second question raised by the repeated close would
        // be visible on the tick that is about to answer the first, and would be counted there.
        mostQuestionsAtOnce = qMax(mostQuestionsAtOnce, visibleQuestions());
        auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        switch (step) {
        case Step::Close:
            // Posted with a delay of zero, so the close runs from the event loop after this
            // handler has returned. Called directly, a close that waits for its answer would hold
            // up the driver that has to give it.
            QTimer::singleShot(0, &console.window, [&console] { console.window.windowHandle()->close(); });
            step = Step::CloseAgain;
            break;
        case Step::CloseAgain:
            if (!question)
                break;
            // Sent only once the first question is up, so this close really meets an open
            // question. The answer waits for the next tick, 50 ms later, which gives the request
            // time to be handled.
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
            // The pause grows with the round, 400 ms in the first and 800 ms in the fifth, so
            // closes come at different distances from the answer before them.
            if (sinceAnswer.elapsed() < 400 + 100 * round)
                break;
            // After the fifth round the step stays at Pause and the driver stops, which is the
            // condition the test waits for below.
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
    // Guards the comparison that follows: with fewer than two lines the helper returns an empty
    // string, and any later text would then count as a change.
    QVERIFY(latest.startsWith(u"Wrote block"_s));
    QTRY_VERIFY_WITH_TIMEOUT(latestLine() != latest, 5000);
    // The script has no end of its own, so the test ends it.
    console.stopTool();
}

// stm32flash buffers what it prints to a pipe but not what it prints on a terminal: on a terminal
// its banner comes before its error, as it wrote them.
void TestConsoleWindow::showsOutputInTheOrderTheToolWroteIt()
{
    // Python stands in because its standard output behaves in the same way: held back in a block
    // when written to a pipe, sent line by line on a terminal, while standard error goes out at
    // once. The shell's printf would not show the difference. The script needs its own interpreter
    // line, so it is written here and not through writeTool().
    const QString program = m_directory->filePath(u"stm32flash"_s);
    QFile tool(program);
    QVERIFY(tool.open(QIODevice::WriteOnly));
    tool.write("#!/usr/bin/python3\n"
               "import sys\n"
               "print('stm32flash 0.7')\n"
               "print('Failed to open port: /dev/ttyUSB0', file=sys.stderr)\n"
               "print('stdout is a terminal' if sys.stdout.isatty() else 'stdout is not a terminal')\n"
               "sys.exit(1)\n");
    // The file has to be closed before the start: its contents must have been written out, and
    // Linux refuses to execute a file that is still open for writing.
    tool.close();
    QVERIFY(tool.setPermissions(tool.permissions() | QFile::ExeOwner));

    StartedConsole console(program, writeArguments);
    QTRY_COMPARE_WITH_TIMEOUT(console.ended.count(), 1, 10000);
    QCOMPARE(console.outputLines(),
             (QStringList{"stm32flash 0.7", "Failed to open port: /dev/ttyUSB0", "stdout is a terminal", ""}));
}

void TestConsoleWindow::lineAndParagraphSeparatorsStayInTheirLine_data()
{
    QTest::addColumn<QByteArray>("character");
    // The bytes are octal escapes that the script's printf turns into the UTF-8 form of the
    // character named in the row.
    QTest::newRow("line separator U+2028") << QByteArray("\\342\\200\\250");
    QTest::newRow("paragraph separator U+2029") << QByteArray("\\342\\200\\251");
    QTest::newRow("U+FDD0") << QByteArray("\\357\\267\\220");
    QTest::newRow("U+FDD1") << QByteArray("\\357\\267\\221");
}

// Characters that a text document takes for its own structure are shown within their line, and a
// rewritten line that holds them is still one line.
void TestConsoleWindow::lineAndParagraphSeparatorsStayInTheirLine()
{
    QFETCH(QByteArray, character);
    StartedConsole console(writeTool("printf 'first\\n'\n"
                                     "printf '\\rstep " + character + " 1 (10.00%%) '\n/bin/sleep 0.1\n"
                                     "printf '\\rstep " + character + " 2 (50.00%%) '\n/bin/sleep 0.1\n"
                                     "printf '\\rstep " + character + " 3 (100.00%%) \\nlast\\n'\n"),
                           writeArguments);
    QTRY_COMPARE_WITH_TIMEOUT(console.ended.count(), 1, 10000);
    const QStringList lines = console.outputLines();
    // The lines are "first", the rewritten step line, "last" and the empty one after it.
    // QTextDocument gives back any of these four characters as a line end in its plain text, so
    // storing one unchanged would raise the count.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0), u"first"_s);
    // Only the text around the character is checked, which leaves open what is shown in its place.
    // The " 3" shows that the last rewrite replaced the first two.
    QVERIFY2(lines.at(1).startsWith(u"step "_s) && lines.at(1).endsWith(u" 3 (100.00%) "_s), qPrintable(lines.at(1)));
    QCOMPARE(lines.at(2), u"last"_s);
    QCOMPARE(console.progress(), 100);
}

// Output with no line end at all, far more than the view holds: the view keeps the latest part of
// it, within a few megabytes, and the verdict still comes.
void TestConsoleWindow::viewHoldsBoundedTextOfEndlessOutput()
{
    // 16 MiB is room for 8388608 characters of two bytes each. The tool prints 40 million, about
    // 80 MB in that form, so a view that kept everything would be far over the limit.
    constexpr qsizetype heldBytesAtMost = 16 * 1024 * 1024;
    StartedConsole console(writeTool("/usr/bin/head -c 40000000 /dev/zero | /usr/bin/tr '\\0' x\nprintf 'END'\n"),
                           writeArguments);
    QTRY_COMPARE_WITH_TIMEOUT(console.ended.count(), 1, 60000);
    const QTextDocument *document = console.window.findChild<QPlainTextEdit *>(u"output"_s)->document();
    QVERIFY2(document->characterCount() * qsizetype(sizeof(QChar)) <= heldBytesAtMost,
             qPrintable(QString::number(document->characterCount())));
    // The tool prints END after all the rest, so finding it behind a few x's shows that the newest
    // part was kept and the oldest dropped.
    QVERIFY(console.outputLines().constLast().endsWith(u"xxxEND"_s));
}

// The window is a frame to assistive technology; the verdict an alert named by its heading, which
// takes the keyboard focus when it comes. The output keeps a fixed-width font.
void TestConsoleWindow::verdictIsAnAlertThatTakesFocus()
{
    StartedConsole console(writeTool("printf 'Failed to init device, timeout.\\n'\nexit 1\n"), writeArguments);
    // The window must be active before the tool ends. Without an active window the application has
    // no focus widget, and the focus check below could not succeed.
    console.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&console.window));
    QTRY_COMPARE_WITH_TIMEOUT(console.ended.count(), 1, 10000);

    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&console.window);
    QCOMPARE(window->role(), QAccessible::Window);
    auto *panel = console.window.findChild<QWidget *>(u"verdictPanel"_s);
    QAccessibleInterface *alert = QAccessible::queryAccessibleInterface(panel);
    QCOMPARE(alert->role(), QAccessible::AlertMessage);
    // The name is the heading and the description carries the hint, so a screen reader gets both
    // the result and what to do about it.
    QCOMPARE(alert->text(QAccessible::Name), u"Write failed"_s);
    QVERIFY(alert->text(QAccessible::Description).contains(u"The chip does not answer"_s));
    QCOMPARE(QApplication::focusWidget(), console.window.findChild<QLabel *>(u"verdictHeading"_s));

    // Asked of the glyphs rather than of QFontInfo::fixedPitch(), which repeats fontconfig's spacing
    // property: fontconfig leaves it unset for some monospaced fonts, Noto Sans Mono among them.
    const QFontMetricsF output(console.window.findChild<QPlainTextEdit *>(u"output"_s)->font());
    // The sample mixes narrow and wide characters; in a proportional font "i" and "W" would differ
    // from "M" and fail the comparison.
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
    // The folder is not created here, so finding a record in it also shows that it was made during
    // the run.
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

void TestConsoleWindow::keepsTheLatestRecordsOnly()
{
    const QDir folder(m_directory->filePath(u"runs"_s));
    // This time the folder has to exist beforehand, to hold the old records.
    QVERIFY(folder.mkpath(u"."_s));
    for (int i = 0; i < 120; ++i) {
        // The number is padded to three digits so that sorting by name is also sorting by number:
        // 000, 001 and so on up to 119.
        QFile old(folder.filePath(u"20250101-0000%1-1.log"_s.arg(i, 3, 10, QLatin1Char('0'))));
        QVERIFY(old.open(QIODevice::WriteOnly));
    }
    StartedConsole console(writeTool("exit 0\n"), writeArguments, folder.path());
    QTRY_COMPARE_WITH_TIMEOUT(console.ended.count(), 1, 10000);
    const QStringList records = folder.entryList({u"*.log"_s}, QDir::Files, QDir::Name);
    QCOMPARE(records.size(), 100);
    // 120 old records and the new one make 121. Keeping 100 drops the 21 first by name, 000 to
    // 020, so 021 is now the oldest.
    QCOMPARE(records.constFirst(), u"20250101-0000021-1.log"_s);
    // All planted names start with 2025, so a last name that does not is the record of this run,
    // which must survive the clearing.
    QVERIFY(!records.constLast().startsWith(u"2025"_s));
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
    // The key goes to whichever widget has the focus after the tool has ended, as it would for a
    // user. That needs an active window, hence the wait above. No question may come up, as no tool
    // is running.
    QTest::keyClick(QApplication::focusWidget(), keys.key(), keys.keyboardModifiers());
    QTRY_VERIFY(!console.window.isVisible());
}

void TestConsoleWindow::writeAgainRunsTheSameCommandAgain_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<bool>("confirmed");

    QTest::newRow("button") << u"button"_s << true;
    QTest::newRow("Ctrl+R") << u"Ctrl+R"_s << true;
    // The button is given the focus first, since the verdict heading takes it when a run ends.
    QTest::newRow("Enter on the focused button") << u"Enter"_s << true;
    QTest::newRow("reminder cancelled") << u"button"_s << false;
}

void TestConsoleWindow::writeAgainRunsTheSameCommandAgain()
{
    QFETCH(QString, trigger);
    QFETCH(bool, confirmed);

    // Each run notes its arguments; the first board takes the write, the second fails.
    const QString calls = m_directory->filePath(u"calls"_s);
    const QString marker = m_directory->filePath(u"written once"_s);
    // printf repeats its format for each argument, so a run adds one line such as
    // "-v|-w|/home/u/my fw/app.bin|" and so on. The bars show where arguments begin and end. The
    // marker is tested before it is created: the first run finds none and exits with 0, the second
    // finds it and exits with 1. The single quotes are needed for the space in the marker's name.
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
    // Looked up afresh on each poll, because the reminder may not exist yet when the trigger
    // returns.
    QTRY_VERIFY((reminder = console.window.findChild<QMessageBox *>(u"notice"_s)) && reminder->isVisible());
    QCOMPARE(reminder->text(), u"Once the programming is ready, please powercycle the unit"_s);
    reminder->button(confirmed ? QMessageBox::Ok : QMessageBox::Cancel)->click();

    const QString line = writeArguments.join(u'|') + u'|';
    if (!confirmed) {
        // Time for an unwanted second run to show itself; the unchanged count and the single line
        // in the calls file then mean that nothing was started.
        QTest::qWait(300);
        QCOMPARE(console.ended.count(), 1);
        QVERIFY(console.window.toolHasEnded());
        QFile file(calls);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLocal8Bit(file.readAll()).split(u'\n', Qt::SkipEmptyParts), QStringList{line});
        return;
    }
    // Checked straight after the click, with no waiting in between: the window must count as
    // running, and the button must be disabled, before a second trigger could start another run.
    QVERIFY(!console.window.toolHasEnded());
    QVERIFY(!againButton->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(console.ended.count(), 2, 10000);

    QFile file(calls);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Two identical lines show that the rerun passed the same arguments, with the path still in
    // one piece.
    QCOMPARE(QString::fromLocal8Bit(file.readAll()).split(u'\n', Qt::SkipEmptyParts), (QStringList{line, line}));
    // The view shows the second run alone.
    QCOMPARE(console.outputLines().count(u"stm32flash 0.7"_s), 1);
    QCOMPARE(console.heading(), u"Write failed"_s);
    const QStringList history = console.window.findChild<QLabel *>(u"history"_s)->text().split(u'\n');
    QCOMPARE(history.size(), 2);
    QVERIFY2(history.at(0).startsWith(u"1  \u2713 written"_s), qPrintable(history.at(0)));
    QVERIFY2(history.at(1).startsWith(u"2  \u2717 failed"_s), qPrintable(history.at(1)));
    // From the second run on, the title adds a tally of all runs to the result of the latest one.
    QCOMPARE(console.window.windowTitle(), u"/dev/ttyUSB0 \u2013 \u2717 failed \u2013 1 written, 1 failed"_s);
    QVERIFY(againButton->isEnabled());
}

void TestConsoleWindow::savesAndCopiesTheLog()
{
    // The script has no exit line, so it ends with the status of its last printf.
    StartedConsole console(writeTool(writingOutput), writeArguments);
    QTRY_COMPARE_WITH_TIMEOUT(console.ended.count(), 1, 10000);
    const QString shown = console.window.findChild<QPlainTextEdit *>(u"output"_s)->toPlainText();

    console.window.findChild<QAbstractButton *>(u"copyLogButton"_s)->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), shown);

    const QString path = m_directory->filePath(u"saved.log"_s);
    console.window.findChild<QAbstractButton *>(u"saveLogButton"_s)->click();
    QFileDialog *dialog = nullptr;
    // Reaching this line at all requires that the click returns while the dialog is still open; a
    // dialog that blocked the click would leave nobody to answer it.
    QTRY_VERIFY((dialog = console.window.findChild<QFileDialog *>(u"saveLogDialog"_s)) && dialog->isVisible());
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    dialog->selectFile(path);
    // accept() is protected in QFileDialog but public in QDialog. The cast only gets past the
    // access check; being virtual, the file dialog's own version still runs.
    static_cast<QDialog *>(dialog)->accept();
    QFile saved(path);
    QTRY_VERIFY(saved.exists());
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Plain text, as shown, ending with its line end.
    QVERIFY(shown.endsWith(u'\n'));
    QCOMPARE(QString::fromUtf8(saved.readAll()), shown);
}

// Provides the QApplication that widgets need and runs all the private slots above.
QTEST_MAIN(TestConsoleWindow)
#include "test_consolewindow.moc"
