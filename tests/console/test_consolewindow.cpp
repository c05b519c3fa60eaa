#include "consolewindow.h"
#include "shellscript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTest>
#include <QTimer>

#include <memory>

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

// The window as the main window leaves it: shown and running the tool.
struct StartedConsole
{
    StartedConsole(const QString &program, const QStringList &arguments)
        : window(program, arguments)
    {
        window.show();
        window.start();
    }

    QStringList outputLines() const
    {
        return window.findChild<QPlainTextEdit *>(u"output"_s)->toPlainText().split(u'\n');
    }
    int progress() const { return window.findChild<QProgressBar *>(u"progress"_s)->value(); }
    QString verdict() const { return window.findChild<QLabel *>(u"verdict"_s)->text(); }
    QProcess *tool() const { return window.findChild<QProcess *>(u"tool"_s); }

    ConsoleWindow window;
    QSignalSpy ended{&window, &ConsoleWindow::toolEnded};
};

} // namespace

class TestConsoleWindow : public QObject
{
    Q_OBJECT
private slots:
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

private:
    QString writeTool(const QByteArray &body);

    std::unique_ptr<QTemporaryDir> m_directory;
};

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

    QTest::newRow("failure") << 3 << QStringList{"failed", "3"};
    QTest::newRow("success") << 0 << QStringList{"success"};
}

void TestConsoleWindow::showsHowTheToolEnded()
{
    QFETCH(int, exitStatus);
    QFETCH(QStringList, verdictWords);

    const QString program = writeTool(writingOutput + "exit " + QByteArray::number(exitStatus) + '\n');
    StartedConsole console(program, writeArguments);
    QTRY_COMPARE_WITH_TIMEOUT(console.ended.count(), 1, 10000);

    QCOMPARE(console.window.windowTitle(), u"stm32flash on /dev/ttyUSB0"_s);
    QCOMPARE(console.window.findChild<QLineEdit *>(u"commandLine"_s)->text(),
             program + u" -v -w \"/home/u/my fw/app.bin\" -i rts,-rts /dev/ttyUSB0"_s);
    QCOMPARE(console.outputLines(), (QStringList{"stm32flash 0.7", "", "Write to memory",
                                                 "Wrote and verified address 0x08000200 (100.00%) Done.",
                                                 u"bad \uFFFD byte"_s, ""}));
    QCOMPARE(console.progress(), 100);
    for (const QString &word : verdictWords)
        QVERIFY2(console.verdict().contains(word, Qt::CaseInsensitive), qPrintable(console.verdict()));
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
    console.tool()->kill();
    QVERIFY(console.tool()->waitForFinished());
}

void TestConsoleWindow::explainsFailureFarFromTheEnds_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("verdictStart");
    QTest::newRow("sizes at the start") << QByteArray("printf 'Size         : 131073\\n- Flash      : Up to 128KiB\\n'\n")
                                        << QByteArray() << 0 << u"Failed: the image is 131073 bytes"_s;
    QTest::newRow("error at the end") << QByteArray() << QByteArray("printf 'Failed to init device, timeout.\\n'\n") << 1
                                      << u"stm32flash failed with exit status 1.\nThe chip does not answer."_s;
}

// What explains a failure stays found when much other output stands between it and the other end.
void TestConsoleWindow::explainsFailureFarFromTheEnds()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(int, exitStatus);
    QFETCH(QString, verdictStart);
    const QByteArray filler = "i=0\nwhile [ $i -lt 3000 ]; do echo \"line $i\"; i=$((i+1)); done\n";
    StartedConsole console(writeTool(before + filler + after + "exit " + QByteArray::number(exitStatus) + '\n'),
                           writeArguments);
    QTRY_COMPARE_WITH_TIMEOUT(console.ended.count(), 1, 10000);
    QVERIFY2(console.verdict().startsWith(verdictStart), qPrintable(console.verdict()));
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

    StartedConsole console(writeTool(toolRuns ? "printf started\nexec /bin/sleep 30\n" : "printf started\n"), writeArguments);
    QTRY_COMPARE_WITH_TIMEOUT(console.outputLines(), QStringList{"started"}, 10000);
    if (!toolRuns)
        QTRY_COMPARE_WITH_TIMEOUT(console.ended.count(), 1, 10000);

    // The question is modal: answered from a timer, as a user would, while close() waits for it.
    QStringList questions;
    QTimer answerer;
    connect(&answerer, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        answerer.stop();
        questions << box->text();
        box->button(answer == QMessageBox::NoButton ? QMessageBox::No : answer)->click();
    });
    answerer.start(10);
    console.window.close();

    QCOMPARE(questions.size(), toolRuns ? 1 : 0);
    if (toolRuns)
        QVERIFY2(questions.first().contains(u"partly written"_s), qPrintable(questions.first()));
    QCOMPARE(console.window.isVisible(), windowStaysOpen);
    QCOMPARE(console.tool()->state() != QProcess::NotRunning, windowStaysOpen);
    console.tool()->kill();
    console.tool()->waitForFinished();
}

QTEST_MAIN(TestConsoleWindow)
#include "test_consolewindow.moc"
