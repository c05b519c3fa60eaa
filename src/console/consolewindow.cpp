#include "consolewindow.h"

#include "consoletext.h"
#include "diagnosis.h"
#include "notices.h"
#include "portfacts.h"
#include "toolparams.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Output is gathered for this long before it reaches the view: a tool that prints megabytes then
// costs a few view updates a second instead of one per read or per carriage return.
constexpr int showIntervalMs = 40;

} // namespace

ConsoleWindow::ConsoleWindow(const QString &program, const QStringList &arguments, QWidget *parent)
    : QWidget(parent)
    , m_program(program)
    , m_arguments(arguments)
    , m_process(new QProcess(this))
    , m_showTimer(new QTimer(this))
    , m_commandLine(new QLineEdit(console::commandLineText(program, arguments), this))
    , m_output(new QPlainTextEdit(this))
    , m_progress(new QProgressBar(this))
    , m_verdict(new QLabel(this))
{
    setWindowTitle(console::windowTitle(program, arguments));
    const QFont fixedFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    m_commandLine->setObjectName(QStringLiteral("commandLine"));
    m_commandLine->setReadOnly(true);
    m_commandLine->setFont(fixedFont);
    m_commandLine->setCursorPosition(0);

    m_output->setObjectName(QStringLiteral("output"));
    m_output->setReadOnly(true);
    m_output->setFont(fixedFont);
    m_output->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The view is only ever written by showOutput(); an undo history would keep everything.
    m_output->document()->setUndoRedoEnabled(false);

    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);

    m_verdict->setObjectName(QStringLiteral("verdict"));
    m_verdict->setWordWrap(true);
    m_verdict->setTextFormat(Qt::PlainText);
    m_verdict->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_commandLine);
    layout->addWidget(m_output, 1);
    layout->addWidget(m_progress);
    layout->addWidget(m_verdict);
    resize(760, 480);

    m_process->setObjectName(QStringLiteral("tool"));
    m_process->setProgram(program);
    m_process->setArguments(arguments);
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->setStandardInputFile(QProcess::nullDevice());
    connect(m_process, &QProcess::readyReadStandardOutput, this, &ConsoleWindow::readOutput);
    connect(m_process, &QProcess::finished, this, &ConsoleWindow::toolFinished);
    connect(m_process, &QProcess::errorOccurred, this, &ConsoleWindow::toolFailed);

    m_showTimer->setSingleShot(true);
    m_showTimer->setInterval(showIntervalMs);
    connect(m_showTimer, &QTimer::timeout, this, &ConsoleWindow::showOutput);
}

void ConsoleWindow::start()
{
    m_verdict->setText(console::runningStatus(m_program));
    m_process->start();
}

void ConsoleWindow::closeEvent(QCloseEvent *event)
{
    if (m_process->state() == QProcess::NotRunning) {
        event->accept();
        return;
    }
    const QMessageBox::StandardButton answer = QMessageBox::question(
        this, windowTitle(), console::stopQuestion(m_program), QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    m_process->kill();
    m_process->waitForFinished();
    event->accept();
}

void ConsoleWindow::readOutput()
{
    m_buffer.feed(m_process->readAllStandardOutput());
    if (!m_showTimer->isActive())
        m_showTimer->start();
}

void ConsoleWindow::showOutput()
{
    if (!m_buffer.hasUpdate())
        return;
    const console::TerminalBuffer::Update update = m_buffer.takeUpdate();

    QScrollBar *scrollBar = m_output->verticalScrollBar();
    const bool followingEnd = scrollBar->value() == scrollBar->maximum();
    const int firstShownLine = scrollBar->value();
    const int droppedLines = writeLines(update.completedLines, update.currentLine);
    // Whoever reads further up keeps their place while lines come in below and drop out above.
    scrollBar->setValue(followingEnd ? scrollBar->maximum() : qMax(0, firstShownLine - droppedLines));

    if (update.progress)
        m_progress->setValue(int(qBound(0.0, *update.progress, 100.0)));
}

int ConsoleWindow::writeLines(const QStringList &completedLines, const QString &currentLine)
{
    // One edit replaces the view's last line, the line that was current, with everything since.
    QString text = completedLines.join(u'\n');
    if (!completedLines.isEmpty())
        text += u'\n';
    text += currentLine;
    QTextDocument *document = m_output->document();
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(text);

    // The view keeps the latest lines only, the current line included, so that endless output does
    // not grow memory. They are cut here by position: the document's own block limit lays out each
    // line before it drops it, which costs dearly for long lines.
    const int excess = document->blockCount() - console::TerminalBuffer::maximumLineCount;
    if (excess <= 0)
        return 0;
    cursor.setPosition(0);
    cursor.setPosition(document->findBlockByNumber(excess).position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    return excess;
}

void ConsoleWindow::toolFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    readOutput();
    m_buffer.finish();
    m_showTimer->stop();
    showOutput();

    const console::ToolEnd end{exitStatus == QProcess::CrashExit, exitCode};
    const console::Diagnosis diagnosis = console::diagnose(m_arguments, diagnosableOutput(), end, [this] {
        return console::portFacts(flashjob::portArguments(m_arguments).value(0));
    });
    QString verdict =
        diagnosis.verdict.isEmpty() ? console::finishedVerdict(m_program, end.crashed, end.exitStatus) : diagnosis.verdict;
    if (!diagnosis.hint.isEmpty())
        verdict += u'\n' + diagnosis.hint;
    showVerdict(verdict);
}

void ConsoleWindow::toolFailed(QProcess::ProcessError error)
{
    if (error == QProcess::FailedToStart)
        showVerdict(flashjob::processNotStartedNotice(m_program, m_process->errorString()));
}

// stm32flash says what the image and the chip are near the start and what went wrong near the end.
// A tool that floods the view need not be copied whole to find that.
QString ConsoleWindow::diagnosableOutput() const
{
    constexpr int linesAtEachEnd = 200;
    const QTextDocument *document = m_output->document();
    QStringList lines;
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
        const int number = block.blockNumber();
        if (number == linesAtEachEnd && document->blockCount() > 2 * linesAtEachEnd)
            block = document->findBlockByNumber(document->blockCount() - linesAtEachEnd);
        lines << block.text();
    }
    return lines.join(u'\n');
}

void ConsoleWindow::showVerdict(const QString &verdict)
{
    m_verdict->setText(verdict);
    emit toolEnded();
}
