#include "outputpane.h"

#include "consoletext.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <malloc.h>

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

OutputPane::OutputPane(const QFont &font, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_showTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("output"));
    setAccessibleName(QCoreApplication::translate("ConsoleWindow", "Tool output"));
    setReadOnly(true);
    // With a cursor the keyboard can move, Ctrl+Home and Ctrl+End jump in the output.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFont(font);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // The view is only ever written by showNow(); an undo history would keep everything.
    document()->setUndoRedoEnabled(false);
    // Where consoles share a small screen the output folds to a couple of lines; it opens up as the
    // window is made larger.
    setMinimumHeight(QFontMetrics(font).lineSpacing() * 2 + 2 * frameWidth());

    m_showTimer->setSingleShot(true);
    m_showTimer->setInterval(showIntervalMs);
    connect(m_showTimer, &QTimer::timeout, this, &OutputPane::showNow);
}

void OutputPane::take(const QByteArray &bytes)
{
    m_buffer.feed(bytes);
    if (!m_showTimer->isActive())
        m_showTimer->start();
}

void OutputPane::noteLeftOut(qint64 bytes)
{
    m_bytesNotShown += bytes;
    m_buffer.finish();
    m_buffer.feed((u'\n' + console::notShownNote(bytes) + u'\n').toUtf8());
}

void OutputPane::showNow()
{
    if (!m_buffer.hasUpdate())
        return;
    const console::TerminalBuffer::Update update = m_buffer.takeUpdate();

    QScrollBar *scrollBar = verticalScrollBar();
    const bool followingEnd = followsEnd();
    const int firstShownLine = scrollBar->value();
    const int droppedLines = writeLines(update.completedLines, update.currentLine);
    // Whoever reads further up keeps their place while lines come in below and drop out above.
    scrollBar->setValue(followingEnd ? scrollBar->maximum() : qMax(0, firstShownLine - droppedLines));

    if (update.progress)
        emit progressed(qBound(0.0, *update.progress, 100.0));
}

void OutputPane::finish()
{
    m_buffer.finish();
    m_showTimer->stop();
    showNow();
    // A flood of output leaves megabytes of the heap freed but still in memory, and the window may
    // wait long for the next board: they go back to the system. On a timer, once the window has
    // taken in the run's end.
    QTimer::singleShot(0, this, [] { malloc_trim(0); });
}

void OutputPane::restart()
{
    m_showTimer->stop();
    m_buffer = console::TerminalBuffer();
    m_bytesNotShown = 0;
    m_lostStart = false;
    clear();
}

bool OutputPane::followsEnd() const
{
    const QScrollBar *scrollBar = verticalScrollBar();
    return scrollBar->value() == scrollBar->maximum();
}

QString OutputPane::shownOutput() const
{
    const QString shown = toPlainText();
    if (!m_lostStart)
        return shown;
    // The note of output the relay left out may have gone with the start, so it is repeated here.
    QStringList notes{console::startLeftOutNote()};
    if (m_bytesNotShown > 0)
        notes << console::notShownNote(m_bytesNotShown);
    return notes.join(u'\n') + u'\n' + shown;
}

int OutputPane::writeLines(const QStringList &completedLines, const QString &currentLine)
{
    // One edit replaces the view's last line, the line that was current, with everything since.
    QString text = completedLines.join(u'\n');
    if (!completedLines.isEmpty())
        text += u'\n';
    text += currentLine;
    QTextDocument *shown = document();
    QTextCursor cursor(shown);
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(withDocumentMarksSpelledOut(text));

    // The view keeps the latest lines only, bounded in number and in text, so that endless output
    // does not grow memory. They are cut here by position: the document's own block limit lays out
    // each line before it drops it, which costs dearly for long lines.
    int firstKept = shown->blockCount() - console::TerminalBuffer::maximumLineCount;
    const int excessCharacters = shown->characterCount() - int(console::TerminalBuffer::maximumKeptCharacters);
    if (excessCharacters > 0) {
        const QTextBlock cut = shown->findBlock(excessCharacters);
        firstKept = qMax(firstKept, cut.position() == excessCharacters ? cut.blockNumber() : cut.blockNumber() + 1);
    }
    firstKept = qMin(firstKept, shown->blockCount() - 1);
    if (firstKept <= 0)
        return 0;
    m_lostStart = true;
    cursor.setPosition(0);
    cursor.setPosition(shown->findBlockByNumber(firstKept).position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    return firstKept;
}
