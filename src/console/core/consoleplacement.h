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

} // namespace console
