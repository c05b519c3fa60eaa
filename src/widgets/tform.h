#pragma once

#include <QWidget>

// A program's top-level window. Assistive technology sees it as a frame, not as a plain filler.
class TForm : public QWidget
{
    Q_OBJECT
public:
    explicit TForm(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::Window);
};
