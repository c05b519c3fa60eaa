#include "portcombobox.h"

#include "portcomboboxaccessible.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QLineEdit>

namespace {

QAccessibleInterface *portBoxInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("PortComboBox"))
        return new PortComboBoxAccessible(static_cast<PortComboBox *>(object));
    return nullptr;
}

} // namespace

PortComboBox::PortComboBox(QWidget *parent)
    : QComboBox(parent)
{
    static const bool installed = (QAccessible::installFactory(portBoxInterface), true);
    Q_UNUSED(installed);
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
