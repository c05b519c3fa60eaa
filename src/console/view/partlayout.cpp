/*
 * Gives a widget a box layout without margins and holds its height to its size hint.
 */
#include "partlayout.h"

#include <QWidget>

QBoxLayout *partLayout(QWidget *part, QBoxLayout::Direction direction)
{
    auto *layout = new QBoxLayout(direction, part);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    part->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return layout;
}
