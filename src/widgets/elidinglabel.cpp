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

void ElidingLabel::setFullText(const QString &text)
{
    m_fullText = text;
    setToolTip(text);
    // What is shown may be cut short; a screen reader gets all of it.
    setAccessibleDescription(text);
    showElided();
}

QSize ElidingLabel::minimumSizeHint() const
{
    // The label may shrink below its text: that is what the eliding is for.
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidingLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    showElided();
}

void ElidingLabel::showElided()
{
    setText(fontMetrics().elidedText(m_fullText, Qt::ElideMiddle, contentsRect().width()));
}
