#include "lastlineinview.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

namespace {

bool wholeInView(const QPlainTextEdit *output, const QTextBlock &block)
{
    // The caret's rectangle, rounded out, reaches a pixel past the line's own.
    const QRect line = output->cursorRect(QTextCursor(block));
    return line.top() >= 0 && line.bottom() <= output->viewport()->height();
}

QTextBlock lastWrittenLine(const QPlainTextEdit *output)
{
    QTextBlock last = output->document()->lastBlock();
    while (last.previous().isValid() && last.text().trimmed().isEmpty())
        last = last.previous();
    return last;
}

} // namespace

LastLineInView::LastLineInView(QPlainTextEdit *output)
    : QObject(output)
    , m_output(output)
    , m_viewport(output->viewport())
{
    m_viewport->installEventFilter(this);
    QScrollBar *scrollBar = m_output->verticalScrollBar();
    // The reader's own scrolling, by bar, wheel or keys on the bar, lets the line go.
    connect(scrollBar, &QAbstractSlider::actionTriggered, this, [this] {
        if (m_state == State::LastLineKept)
            m_state = State::Elsewhere;
    });
    connect(scrollBar, &QAbstractSlider::valueChanged, this, &LastLineInView::scrolled);
    connect(scrollBar, &QAbstractSlider::rangeChanged, this, &LastLineInView::rangeChanged);
}

void LastLineInView::scrolled(int value)
{
    if (m_state != State::LastLineKept)
        m_state = value == m_output->verticalScrollBar()->maximum() ? State::AtEnd : State::Elsewhere;
}

// A view that shrinks, as a scroll bar comes or the window makes room for the verdict, keeps its
// first line: whoever was at the end stays there.
void LastLineInView::rangeChanged()
{
    if (m_state == State::AtEnd)
        m_output->verticalScrollBar()->setValue(m_output->verticalScrollBar()->maximum());
    else if (m_state == State::LastLineKept)
        QMetaObject::invokeMethod(this, &LastLineInView::refresh, Qt::QueuedConnection);
}

void LastLineInView::keepIfFollowed(bool followed)
{
    if (!followed)
        return;
    m_state = State::LastLineKept;
    bring();
}

void LastLineInView::release()
{
    m_state = State::AtEnd;
}

void LastLineInView::refresh()
{
    if (m_state == State::LastLineKept)
        bring();
}

bool LastLineInView::eventFilter(QObject *watched, QEvent *event)
{
    // Once the output has taken in its new size, after this filter: its scroll range is then new.
    // The viewport is compared as it was kept: while the output is destroyed, its children still
    // send events here, and the output is then no longer a scroll area to ask.
    if (event->type() == QEvent::Resize && watched == m_viewport && m_state == State::LastLineKept)
        QMetaObject::invokeMethod(this, &LastLineInView::refresh, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void LastLineInView::bring()
{
    QScrollBar *scrollBar = m_output->verticalScrollBar();
    scrollBar->setValue(scrollBar->maximum());
    const QTextBlock last = lastWrittenLine(m_output);
    if (wholeInView(m_output, last))
        return;
    // Without line wrapping, the scroll bar counts lines: the line goes to the top, then as far down
    // as it stays whole, so that the lines before it show as well.
    int value = last.blockNumber();
    scrollBar->setValue(value);
    while (value > 0) {
        scrollBar->setValue(value - 1);
        if (!wholeInView(m_output, last)) {
            scrollBar->setValue(value);
            break;
        }
        --value;
    }
}
