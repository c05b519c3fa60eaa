/*
 * Measures the whole title against an estimate of the frame's free width and returns one of the
 * two given titles unchanged.
 */
#include "frametitle.h"

#include <QFont>
#include <QFontMetrics>

#include <algorithm>

namespace {

constexpr int frameBorder = 3;
constexpr int buttonsRoom = 80;
constexpr int framePixelSize = 14;

int titleWidth(const QString &title, const QFont &applicationFont)
{
    QFont framed = applicationFont;
    framed.setPixelSize(framePixelSize);
    return std::max(QFontMetrics(applicationFont).horizontalAdvance(title), QFontMetrics(framed).horizontalAdvance(title));
}

} // namespace

QString frameTitle(const QString &whole, const QString &shortened, int windowWidth, const QFont &applicationFont)
{
    // A 600 px window leaves 600 + 6 - 160 = 446 px: a whole title of 446 px stays, one of 447 px
    // gives way to the shortened form, which is not measured itself.
    const int room = windowWidth + 2 * frameBorder - 2 * buttonsRoom;
    return titleWidth(whole, applicationFont) <= room ? whole : shortened;
}
