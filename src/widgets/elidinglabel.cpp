#include "elidinglabel.h"

ElidingLabel::ElidingLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

QString ElidingLabel::fullText() const
{
    return m_fullText;
}

void ElidingLabel::setFullText(const QString &text, qsizetype wholeEnd)
{
    m_fullText = text;
    m_wholeEnd = qBound<qsizetype>(0, wholeEnd, text.size());
    setToolTip(text);
    // What is shown may be cut short; a screen reader gets all of it.
    setAccessibleDescription(text);
    showElided();
}

QSize ElidingLabel::minimumSizeHint() const
{
    // The label may shrink below its text, that is what the eliding is for, but not below its end.
    const int margins = contentsMargins().left() + contentsMargins().right();
    const int end = m_wholeEnd > 0 ? fontMetrics().horizontalAdvance(QChar(u'\u2026') + m_fullText.right(m_wholeEnd)) + margins
                                   : 0;
    return {end, QLabel::minimumSizeHint().height()};
}

void ElidingLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    showElided();
}

void ElidingLabel::showElided()
{
    const QFontMetrics metrics = fontMetrics();
    const int room = contentsRect().width();
    if (m_wholeEnd == 0 || metrics.horizontalAdvance(m_fullText) <= room) {
        setText(metrics.elidedText(m_fullText, Qt::ElideMiddle, room));
        return;
    }
    const QString end = m_fullText.right(m_wholeEnd);
    const QString start = m_fullText.left(m_fullText.size() - m_wholeEnd);
    const QString shortStart = metrics.elidedText(start, Qt::ElideMiddle, room - metrics.horizontalAdvance(end));
    setText((shortStart.isEmpty() ? QString(QChar(u'\u2026')) : shortStart) + end);
}
