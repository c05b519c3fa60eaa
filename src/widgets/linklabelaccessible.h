#pragma once

#include <QAccessibleWidget>

class LinkLabel;

// A link label as assistive technology should see it: a link, named by its text, that can be
// followed by its press action although it takes no keyboard focus.
class LinkLabelAccessible : public QAccessibleWidget
{
public:
    explicit LinkLabelAccessible(LinkLabel *label);

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
};
