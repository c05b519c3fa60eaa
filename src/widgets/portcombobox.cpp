#include "portcombobox.h"

#include <QFocusEvent>
#include <QLineEdit>

PortComboBox::PortComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // A text field takes drops as text to paste; a file dropped here belongs to the window around it.
    lineEdit()->setAcceptDrops(false);
}

void PortComboBox::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    // Focus coming back from the box's own list, or from another window, is no move into the box.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        emit entered();
}
