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

} // namespace console
