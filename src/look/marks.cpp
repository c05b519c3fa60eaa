/*
 * Rasterises each mark by testing device pixel centres against a shape given in design pixels,
 * then draws the image centred in the caller's rectangle. The shape is passed as a predicate, so a
 * paint function supplies only size, colour and geometry. Images are built anew on each call.
 */
#include "marks.h"

#include <QApplication>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QStyle>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// The mark at the painter's density: a device pixel is painted where its centre, in design pixels,
// lies inside the shape.
template <typename Inside>
QImage markImage(const QPainter &painter, const QSize &designSize, const QColor &colour, Inside inside)
{
    const qreal scale = painter.device()->devicePixelRatio();
    // Rounded up so that a fractional density does not cut off the edge: at 1.5 the 7 x 4 arrow
    // gets 11 x 6 pixels.
    QImage image(qCeil(designSize.width() * scale), qCeil(designSize.height() * scale), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (inside(QPointF((x + 0.5) / scale, (y + 0.5) / scale)))
                image.setPixel(x, y, colour.rgba());
        }
    }
    image.setDevicePixelRatio(scale);
    return image;
}

void paintCentred(QPainter &painter, const QRect &area, const QSize &designSize, const QImage &mark)
{
    painter.drawImage(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, designSize, area), mark);
}

qreal distanceToSegment(const QPointF &point, const QLineF &segment)
{
    const QPointF along = segment.p2() - segment.p1();
    // The point's projection on the segment, 0 at p1 and 1 at p2. The clamp measures beyond an end
    // from that end, which rounds the strokes; the segment must not have zero length.
    const qreal t = std::clamp(QPointF::dotProduct(point - segment.p1(), along) / QPointF::dotProduct(along, along), 0.0, 1.0);
    const QPointF nearest = segment.p1() + t * along;
    return std::hypot(point.x() - nearest.x(), point.y() - nearest.y());
}

bool styleSheetShown()
{
    return !qApp->styleSheet().isEmpty();
}

} // namespace

void paintCheckMark(QPainter &painter, const QRect &indicator)
{
    if (!styleSheetShown())
        return;
    // Two strokes 1.8 design pixels wide in the 11 x 11 box inside the indicator's border.
    const QSize size(11, 11);
    const QLineF down(2.0, 5.5, 4.5, 8.0);
    const QLineF up(4.5, 8.0, 9.0, 3.0);
    // Half of the 1.8 lies on either side of a stroke; the smaller distance joins both at (4.5,
    // 8.0).
    const QImage tick = markImage(painter, size, Qt::white, [&](const QPointF &centre) {
        return std::min(distanceToSegment(centre, down), distanceToSegment(centre, up)) <= 0.9;
    });
    paintCentred(painter, indicator, size, tick);
}

void paintDropDownArrow(QPainter &painter, const QRect &button)
{
    if (!styleSheetShown())
        return;
    const QSize size(7, 4);
    const QImage arrow = markImage(painter, size, QColor(0x1b, 0x1b, 0x1b), [&](const QPointF &centre) {
        const qreal halfWidth = size.width() / 2.0;
        // The half-width falls from 3.5 at the top to 0 at the bottom: at density 1 the rows are
        // 7, 5, 3 and 1 pixels wide.
        return std::abs(centre.x() - halfWidth) <= halfWidth * (1 - centre.y() / size.height());
    });
    paintCentred(painter, button, size, arrow);
}
