#pragma once

#include <QComboBox>

// An editable combo box that says when the user moves into it from another control, by mouse,
// Tab or shortcut; a click on its arrow while elsewhere reports this before the list opens. It takes
// no drops: they pass to the widget it sits in. Its list names each port by a label of its own,
// for eyes and screen readers alike, while choosing a port puts only the port's name in the text.
class PortComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit PortComboBox(QWidget *parent = nullptr);

    void addPort(const QString &name, const QString &label, const QString &toolTip);
    void showPopup() override;

signals:
    void entered();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
