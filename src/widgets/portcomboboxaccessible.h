#pragma once

#include <QAccessibleWidget>

class QComboBox;

// An editable combo box as assistive technology should see it: named by its accessible name ("Serial
// port"), with its text as the value and its list as a child. Qt's own interface on Linux names an
// editable box by its text and leaves the name to a label relation.
class PortComboBoxAccessible : public QAccessibleWidget
{
public:
    explicit PortComboBoxAccessible(QComboBox *box);

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    QComboBox *box() const;
};
