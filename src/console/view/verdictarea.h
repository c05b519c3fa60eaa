#pragma once

#include <QScrollArea>

// The verdict's place: as tall as the verdict wherever the window has the room, and where it has
// not, the verdict scrolls in it rather than losing its last lines.
class VerdictArea : public QScrollArea
{
    Q_OBJECT
public:
    VerdictArea(QWidget *verdict, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};
