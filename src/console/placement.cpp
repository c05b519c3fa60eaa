/*
 * Finds a place for a window beside the main one and reads the main window's frame from text.
 * besideMainWindow() tries four sides in order, moves each candidate onto the screen, and takes
 * the first that then covers nothing of the main frame, or else the one that covers least.
 */
#include "placement.h"

#include <QList>

namespace console {

namespace {

int overlap(const QRect &a, const QRect &b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : common.width() * common.height();
}

QRect keptOn(QRect rect, const QRect &screen)
{
    // QRect's right() is left() + width() - 1, hence the + 1: on a screen from 0 to 1919 a width
    // of 600 may start at 1320 at most. The qMax keeps the bounds in order for a window wider than
    // the screen, which then starts at the left edge.
    rect.moveLeft(qBound(screen.left(), rect.left(), qMax(screen.left(), screen.right() - rect.width() + 1)));
    rect.moveTop(qBound(screen.top(), rect.top(), qMax(screen.top(), screen.bottom() - rect.height() + 1)));
    return rect;
}

} // namespace

QRect besideMainWindow(const QRect &mainFrame, const QSize &size, const QRect &screen)
{
    const QList<QRect> candidates{
        QRect(QPoint(mainFrame.right() + 1, mainFrame.top()), size),
        QRect(QPoint(mainFrame.left() - size.width(), mainFrame.top()), size),
        QRect(QPoint(mainFrame.left(), mainFrame.bottom() + 1), size),
        QRect(QPoint(mainFrame.left(), mainFrame.top() - size.height()), size),
    };
    QRect best;
    int bestOverlap = -1;
    for (const QRect &candidate : candidates) {
        const QRect placed = keptOn(candidate, screen);
        const int covered = overlap(placed, mainFrame);
        if (covered == 0)
            return placed;
        // Strictly less, so that a tie keeps the earlier side.
        if (bestOverlap < 0 || covered < bestOverlap) {
            best = placed;
            bestOverlap = covered;
        }
    }
    return best;
}

QRect parseGeometry(const QString &text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 4)
        return {};
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok)
            return {};
    }
    return QRect(values[0], values[1], values[2], values[3]);
}

} // namespace console
