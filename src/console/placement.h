#pragma once

#include <QRect>
#include <QString>

namespace console {

// Where a window of the given frame size goes so that it covers as little of the main window as the
// screen allows: to its right, else to its left, else below or above it, else where it overlaps
// least; always on the screen, and level with the main window's top where it can be.
QRect besideMainWindow(const QRect &mainFrame, const QSize &size, const QRect &screen);

// "x,y,width,height", as the main window passes its frame; an invalid rectangle otherwise.
QRect parseGeometry(const QString &text);

} // namespace console
