/*
 * Adds the popup list to the children Qt finds in the combo box, at the index just past them.
 * childCount(), child() and indexOfChild() must agree on that place. The value and the opening of
 * the list are answered here; other texts and actions go to QAccessibleWidget.
 */
#include "portcomboboxaccessible.h"

#include <QAbstractItemView>
#include <QComboBox>

PortComboBoxAccessible::PortComboBoxAccessible(QComboBox *box)
    : QAccessibleWidget(box, QAccessible::ComboBox)
{
}

QComboBox *PortComboBoxAccessible::box() const
{
    return static_cast<QComboBox *>(widget());
}

QString PortComboBoxAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return box()->currentText();
    return QAccessibleWidget::text(t);
}

// The text field first, then the list, which lives in a popup window of its own.
int PortComboBoxAccessible::childCount() const
{
    return QAccessibleWidget::childCount() + 1;
}

QAccessibleInterface *PortComboBoxAccessible::child(int index) const
{
    // With one child from the base class, index 0 is that child, index 1 the list, and the count
    // is 2.
    if (index == QAccessibleWidget::childCount())
        return QAccessible::queryAccessibleInterface(box()->view());
    return QAccessibleWidget::child(index);
}

int PortComboBoxAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (child && child->object() == box()->view())
        return QAccessibleWidget::childCount();
    return QAccessibleWidget::indexOfChild(child);
}

QStringList PortComboBoxAccessible::actionNames() const
{
    return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
}

void PortComboBoxAccessible::doAction(const QString &actionName)
{
    // showPopup() is virtual, so a PortComboBox still widens its list to its labels first.
    if (actionName == showMenuAction())
        box()->showPopup();
    else
        QAccessibleWidget::doAction(actionName);
}
