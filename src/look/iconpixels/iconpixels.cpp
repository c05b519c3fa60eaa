// Build tool: writes an image as raw RGBA bytes at a given size, for the window icon.
// Usage: quellart_iconpixels IMAGE SIDE OUTPUT

#include <QFile>
#include <QImage>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s IMAGE SIDE OUTPUT\n", argv[0]);
        return 2;
    }
    const int side = QByteArray(argv[2]).toInt();
    QImage image(QString::fromLocal8Bit(argv[1]));
    if (image.isNull() || side <= 0) {
        std::fprintf(stderr, "%s: cannot read %s at %s pixels\n", argv[0], argv[1], argv[2]);
        return 1;
    }
    image = image.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGBA8888);
    QFile output(QString::fromLocal8Bit(argv[3]));
    const qsizetype size = qsizetype(side) * side * 4;
    if (!output.open(QIODevice::WriteOnly) || output.write(reinterpret_cast<const char *>(image.constBits()), size) != size) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
        return 1;
    }
    return 0;
}
