#pragma once

#include <QList>
#include <QRect>
#include <QSize>

namespace console {

// Where a new console of the given size goes on the screen's available area so that it covers
// neither the main window nor the consoles already open (all as frame rectangles). Where no free
// spot is left it takes the one that covers the least of them. The result always lies on the
// screen, shrunk to it if the size does not fit.
QRect placeConsole(const QRect &screen, const QRect &mainWindow, const QList<QRect> &openConsoles, QSize size);

// The frame size a console takes on the screen's available area: the size it asks for, made no
// larger than one cell of a grid that fills the screen with cells of at least the smallest size a
// console is usable at. However many consoles follow, the main window and a screenful of them fit
// without covering each other: four beside the window on 1366×768, eight on 1920×1080.
QSize consoleSize(const QRect &screen, QSize wanted);

// The same, for a console placed beside the main window's frame: where two consoles of the grid's
// size would not fit beside the main window without covering it or each other, as on a screen that
// is small in device-independent pixels (1920×1080 at scale 2 is 960×540 of them), the consoles
// share the widest free strip beside it, two side by side or one above the other, down to the
// smallest size a console is usable at. An invalid main window frame leaves the grid's size.
QSize consoleSizeBeside(const QRect &screen, const QRect &mainWindow, QSize wanted, QSize smallest);

} // namespace console
