/*
 * Registers a single factory that picks an accessible interface by class name. Qt asks with the
 * object's own class name and then with those of its base classes; a name not matched here gives
 * nullptr, and Qt looks further.
 */
#include "accessibility.h"

#include "linklabel.h"
#include "linklabelaccessible.h"
#include "portcombobox.h"
#include "portcomboboxaccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

QAccessibleInterface *widgetInterface(const QString &className, QObject *object)
{
    // The names come from the object's meta-object, which is what the static casts here rest on.
    if (className == QLatin1String("TForm"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    if (className == QLatin1String("PortComboBox"))
        return new PortComboBoxAccessible(static_cast<PortComboBox *>(object));
    if (className == QLatin1String("LinkLabel"))
        return new LinkLabelAccessible(static_cast<LinkLabel *>(object));
    return nullptr;
}

} // namespace

void installWidgetAccessibility()
{
    QAccessible::installFactory(widgetInterface);
}
