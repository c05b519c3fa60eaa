#include "lastlineinview.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

namespace {

bool wholeInView(const QPlainTextEdit *output, const QTextBlock &block)
{
    const QRect line = output->cursorRect(QTextCursor(block));
    return line.top() >= 0 && line.bottom() < output->viewport()->height();
}

QTextBlock lastWrittenLine(const QPlainTextEdit *output)
{
    QTextBlock last = output->document()->lastBlock();
    while (last.previous().isValid() && last.text().trimmed().isEmpty())
        last = last.previous();
    return last;
}

} // namespace

bool lastWrittenLineInView(const QPlainTextEdit *output)
{
    return wholeInView(output, lastWrittenLine(output));
}

void bringLastWrittenLineIntoView(QPlainTextEdit *output)
{
    QScrollBar *scrollBar = output->verticalScrollBar();
    scrollBar->setValue(scrollBar->maximum());
    const QTextBlock last = lastWrittenLine(output);
    if (wholeInView(output, last))
        return;
    // Without line wrapping, the scroll bar counts lines: the line goes to the top, then as far down
    // as it stays whole, so that the lines before it show as well.
    int value = last.blockNumber();
    scrollBar->setValue(value);
    while (value > 0) {
        scrollBar->setValue(value - 1);
        if (!wholeInView(output, last)) {
            scrollBar->setValue(value);
            break;
        }
        --value;
    }
}
