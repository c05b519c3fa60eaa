/*
 * Builds the design font and can make it the application's default, registering its family first
 * where the system lacks it.
 */
#include "designfont.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>

namespace {
const QString family = QStringLiteral("Tahoma");
}

void loadDesignFontFamily()
{
    const QString wineTahoma = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
    if (!QFontDatabase::hasFamily(family) && QFile::exists(wineTahoma))
        QFontDatabase::addApplicationFont(wineTahoma);
}

QFont designFont()
{
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    // Pixels rather than points, so the size does not follow the screen's DPI.
    font.setPixelSize(11);
    return font;
}

void useDesignFontThroughout()
{
    loadDesignFontFamily();
    QApplication::setFont(designFont());
}
