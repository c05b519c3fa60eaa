/*
 * Gives a link label the link role and turns its press action into the label's own clicked(), so a
 * mouse click and assistive technology reach the same slots.
 */
#include "linklabelaccessible.h"

#include "linklabel.h"

LinkLabelAccessible::LinkLabelAccessible(LinkLabel *label)
    : QAccessibleWidget(label, QAccessible::Link)
{
}

QString LinkLabelAccessible::text(QAccessible::Text t) const
{
    const QString own = QAccessibleWidget::text(t);
    // The label's text stands in only where the base class finds no name.
    if (t == QAccessible::Name && own.isEmpty())
        return static_cast<LinkLabel *>(widget())->text();
    return own;
}

QStringList LinkLabelAccessible::actionNames() const
{
    return {pressAction()};
}

void LinkLabelAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction())
        emit static_cast<LinkLabel *>(widget())->clicked();
}
