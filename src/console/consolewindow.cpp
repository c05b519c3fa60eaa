#include "consolewindow.h"

#include "consoletext.h"
#include "notices.h"
#include "portfacts.h"
#include "relayconnection.h"
#include "toolparams.h"
#include "verdictpanel.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Output is gathered for this long before it reaches the view: a tool that prints megabytes then
// costs a few view updates a second instead of one per read or per carriage return.
constexpr int showIntervalMs = 40;

// A text document takes these for its own line, paragraph and frame marks; shown as they are, one
// line of output would become several in the view.
QString withDocumentMarksSpelledOut(QString text)
{
    for (const char16_t mark : {u'\u2028', u'\u2029', u'\uFDD0', u'\uFDD1'}) {
        if (text.contains(QChar(mark)))
            text.replace(QChar(mark), QStringLiteral("<U+%1>").arg(int(mark), 4, 16, QLatin1Char('0')).toUpper());
    }
    return text;
}

} // namespace

ConsoleWindow::ConsoleWindow(const QString &program, const QStringList &arguments, int relaySocket, QWidget *parent)
    : QWidget(parent)
    , m_program(program)
    , m_arguments(arguments)
    , m_relay(new console::RelayConnection(relaySocket, this))
    , m_showTimer(new QTimer(this))
    , m_commandLine(new QLineEdit(console::commandLineText(program, arguments), this))
    , m_output(new QPlainTextEdit(this))
    , m_progress(new QProgressBar(this))
    , m_verdict(new VerdictPanel(this))
    , m_recordPath(new QLabel(this))
    , m_closeButton(new QPushButton(QStringLiteral("Close"), this))
{
    setWindowTitle(console::windowTitle(program, arguments));
    setAccessibleName(windowTitle());

    // The output lines up as it does in a terminal under any theme: the style sheet names no font
    // for these, and the fixed font is asked for in the widgets' own style as well.
    QFont fixedFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixedFont.setStyleHint(QFont::Monospace);
    fixedFont.setFixedPitch(true);

    m_commandLine->setObjectName(QStringLiteral("commandLine"));
    m_commandLine->setAccessibleName(QStringLiteral("Command line"));
    m_commandLine->setReadOnly(true);
    m_commandLine->setFont(fixedFont);
    m_commandLine->setCursorPosition(0);

    m_output->setObjectName(QStringLiteral("output"));
    m_output->setAccessibleName(QStringLiteral("Tool output"));
    m_output->setReadOnly(true);
    // With a cursor the keyboard can move, Ctrl+Home and Ctrl+End jump in the output.
    m_output->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_output->setFont(fixedFont);
    m_output->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The view is only ever written by showOutput(); an undo history would keep everything.
    m_output->document()->setUndoRedoEnabled(false);

    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setAccessibleName(QStringLiteral("Write progress"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);

    m_recordPath->setObjectName(QStringLiteral("recordPath"));
    m_recordPath->setAccessibleName(QStringLiteral("Run record"));
    m_recordPath->setTextFormat(Qt::PlainText);
    m_recordPath->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setAccessibleName(QStringLiteral("Close"));
    m_verdict->show(VerdictPanel::State::Running, console::runningStatus(m_program));

    // Focus shows on every control, whatever the application's style sheet says of them.
    setStyleSheet(QStringLiteral("QLineEdit, QPlainTextEdit { background: #ffffff; color: #1f2933;"
                                 " border: 1px solid #5f7488; selection-background-color: #1f4e8c;"
                                 " selection-color: #ffffff; }"
                                 "QLineEdit:focus, QPlainTextEdit:focus { border: 2px solid #1f4e8c; }"));

    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_recordPath, 1);
    buttonRow->addWidget(m_closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_commandLine);
    layout->addWidget(m_output, 1);
    layout->addWidget(m_progress);
    layout->addWidget(m_verdict);
    layout->addLayout(buttonRow);
    resize(760, 520);

    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto *shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }

    connect(m_relay, &console::RelayConnection::recordPath, this, &ConsoleWindow::showRecordPath);
    connect(m_relay, &console::RelayConnection::output, this, &ConsoleWindow::takeOutput);
    connect(m_relay, &console::RelayConnection::leftOut, this, &ConsoleWindow::noteLeftOut);
    connect(m_relay, &console::RelayConnection::ended, this, &ConsoleWindow::toolFinished);
    connect(m_relay, &console::RelayConnection::notStarted, this, &ConsoleWindow::toolNotStarted);
    connect(m_relay, &console::RelayConnection::lost, this, &ConsoleWindow::relayLost);

    m_showTimer->setSingleShot(true);
    m_showTimer->setInterval(showIntervalMs);
    connect(m_showTimer, &QTimer::timeout, this, &ConsoleWindow::showOutput);
}

void ConsoleWindow::closeEvent(QCloseEvent *event)
{
    if (m_ended || m_stopping) {
        event->accept();
        return;
    }
    // The question does not block: the window goes on showing output, and a close that comes while
    // it is open only brings it forward.
    event->ignore();
    askToStop();
}

void ConsoleWindow::askToStop()
{
    if (m_stopQuestion) {
        m_stopQuestion->raise();
        m_stopQuestion->activateWindow();
        return;
    }
    m_stopQuestion = new QMessageBox(QMessageBox::Question, windowTitle(), console::stopQuestion(m_program),
                                     QMessageBox::Yes | QMessageBox::No, this);
    m_stopQuestion->setDefaultButton(QMessageBox::No);
    m_stopQuestion->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_stopQuestion, &QMessageBox::finished, this, [this] {
        const bool stop = m_stopQuestion->standardButton(m_stopQuestion->clickedButton()) == QMessageBox::Yes;
        m_stopQuestion = nullptr;
        if (!stop || m_ended)
            return;
        m_stopping = true;
        m_relay->stopTool();
        close();
    });
    m_stopQuestion->open();
}

void ConsoleWindow::takeOutput(const QByteArray &bytes)
{
    m_sample.feed(bytes);
    m_buffer.feed(bytes);
    if (!m_showTimer->isActive())
        m_showTimer->start();
}

void ConsoleWindow::noteLeftOut(qint64 bytes)
{
    m_buffer.finish();
    m_buffer.feed(QStringLiteral("\n[%1 bytes of output not shown: they came faster than the window could take them]\n")
                      .arg(bytes)
                      .toUtf8());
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
    cursor.insertText(withDocumentMarksSpelledOut(text));

    // The view keeps the latest lines only, bounded in number and in text, so that endless output
    // does not grow memory. They are cut here by position: the document's own block limit lays out
    // each line before it drops it, which costs dearly for long lines.
    int firstKept = document->blockCount() - console::TerminalBuffer::maximumLineCount;
    const int excessCharacters = document->characterCount() - int(console::TerminalBuffer::maximumKeptCharacters);
    if (excessCharacters > 0) {
        const QTextBlock cut = document->findBlock(excessCharacters);
        firstKept = qMax(firstKept, cut.position() == excessCharacters ? cut.blockNumber() : cut.blockNumber() + 1);
    }
    firstKept = qMin(firstKept, document->blockCount() - 1);
    if (firstKept <= 0)
        return 0;
    cursor.setPosition(0);
    cursor.setPosition(document->findBlockByNumber(firstKept).position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    return firstKept;
}

// The relay writes the run down as it goes; the record outlives this window.
void ConsoleWindow::showRecordPath(const QString &path)
{
    m_recordPath->setText(QStringLiteral("Recorded in %1").arg(path));
}

void ConsoleWindow::toolFinished(const console::ToolEnd &end)
{
    m_buffer.finish();
    m_showTimer->stop();
    showOutput();

    const console::Diagnosis diagnosis = console::diagnose(m_arguments, m_sample.text(), end, [this] {
        return console::portFacts(flashjob::portArguments(m_arguments).value(0));
    });
    QString detail =
        diagnosis.verdict.isEmpty() ? console::finishedVerdict(m_program, end.crashed, end.exitStatus) : diagnosis.verdict;
    if (!diagnosis.hint.isEmpty())
        detail += u'\n' + diagnosis.hint;
    showVerdict(diagnosis.failed, detail);
}

void ConsoleWindow::toolNotStarted(const QString &reason)
{
    showVerdict(true, flashjob::processNotStartedNotice(m_program, reason));
}

void ConsoleWindow::relayLost()
{
    showOutput();
    showVerdict(true, QStringLiteral("The connection to %1 was lost before it ended; how the write went is not known here.")
                          .arg(m_program));
}

void ConsoleWindow::showVerdict(bool failed, const QString &detail)
{
    m_ended = true;
    if (m_stopQuestion)
        m_stopQuestion->close();
    m_verdict->show(failed ? VerdictPanel::State::Failed : VerdictPanel::State::Succeeded, detail);
    m_verdict->focusTarget()->setFocus(Qt::OtherFocusReason);
    emit toolEnded();
}
