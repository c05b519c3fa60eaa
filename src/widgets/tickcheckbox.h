#pragma once

#include <QCheckBox>

// A check box that paints the style sheet's tick over its indicator when checked.
class TickCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent *event) override;
};
