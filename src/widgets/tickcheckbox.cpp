/*
 * Lets the style draw the box first, then paints the tick on top; a partly checked box gets none.
 */
#include "tickcheckbox.h"

#include "marks.h"

#include <QPainter>
#include <QStyleOptionButton>

void TickCheckBox::paintEvent(QPaintEvent *event)
{
    QCheckBox::paintEvent(event);
    if (checkState() != Qt::Checked)
        return;
    QStyleOptionButton option;
    initStyleOption(&option);
    QPainter painter(this);
    paintCheckMark(painter, style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this));
}
