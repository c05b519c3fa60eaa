#include "consoleplacement.h"

#include <algorithm>
#include <limits>

namespace console {

namespace {

qint64 area(const QRect &rect)
{
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

QRect onScreen(QRect rect, const QRect &screen)
{
    rect.moveLeft(std::clamp(rect.left(), screen.left(), screen.right() - rect.width() + 1));
    rect.moveTop(std::clamp(rect.top(), screen.top(), screen.bottom() - rect.height() + 1));
    return rect;
}

// Every spot worth trying is flush with an edge of the screen or of something on it.
QList<int> edges(int screenStart, int screenEnd, int length, const QList<QRect> &taken, bool horizontal)
{
    QList<int> positions{screenStart, screenEnd - length + 1};
    for (const QRect &rect : taken) {
        const int start = horizontal ? rect.left() : rect.top();
        const int end = horizontal ? rect.right() : rect.bottom();
        positions << end + 1 << start - length << start;
    }
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

} // namespace

QRect placeConsole(const QRect &screen, const QRect &mainWindow, const QList<QRect> &openConsoles, QSize size)
{
    size = size.boundedTo(screen.size());
    const QList<QRect> taken = QList<QRect>{mainWindow} + openConsoles;
    QRect best;
    qint64 bestCovered = std::numeric_limits<qint64>::max();
    // Top to bottom, left to right, so that consoles fill the screen in reading order.
    for (const int top : edges(screen.top(), screen.bottom(), size.height(), taken, false)) {
        for (const int left : edges(screen.left(), screen.right(), size.width(), taken, true)) {
            const QRect candidate = onScreen(QRect(QPoint(left, top), size), screen);
            qint64 covered = 0;
            for (const QRect &rect : taken)
                covered += area(candidate.intersected(rect));
            if (covered < bestCovered) {
                best = candidate;
                bestCovered = covered;
            }
            if (covered == 0)
                return best;
        }
    }
    return best;
}

} // namespace console
