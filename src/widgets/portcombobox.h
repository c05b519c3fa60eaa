#pragma once

#include <QComboBox>

// An editable combo box that says when the user moves into it from another control, by mouse,
// Tab or shortcut; a click on its arrow while elsewhere reports this before the list opens. It takes
// no drops: they pass to the widget it sits in.
class PortComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit PortComboBox(QWidget *parent = nullptr);

signals:
    void entered();

protected:
    void focusInEvent(QFocusEvent *event) override;
};
