#pragma once

#include <QString>

class QFont;

// The title a window's frame can show whole at the window's width: the whole title where it fits,
// otherwise its shorter form, which ends at a word. The room is that of the narrowest frame known,
// Qt's own under Wayland, which centres the title over a frame 3 px wider on each side than the
// window and keeps 80 px of each side for its icon and buttons; the title is measured in the
// application's font and at 14 px, the larger of the two, since a frame may draw it in either.
QString frameTitle(const QString &whole, const QString &shortened, int windowWidth, const QFont &applicationFont);
