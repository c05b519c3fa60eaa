#include "windowicon.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>

void setQuellartWindowIcon()
{
    // Raw pixels rather than a PNG: reading any image file first makes Qt scan its image format
    // plugins, milliseconds before the first window could show.
    const int side = QUELLART_WINDOW_ICON_SIDE;
    const QByteArray pixels = QResource(QStringLiteral(":/icons/quellart.rgba")).uncompressedData();
    if (pixels.size() != side * side * 4)
        return;
    const QImage image(reinterpret_cast<const uchar *>(pixels.constData()), side, side, side * 4, QImage::Format_RGBA8888);
    QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(image.copy())));
}
