#include "consoleplacement.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace console {

namespace {

qint64 overlap(const QRect &a, const QRect &b)
{
    const qint64 width = std::min(a.right(), b.right()) - std::max(a.left(), b.left()) + 1;
    const qint64 height = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
    return width > 0 && height > 0 ? width * height : 0;
}

// Every spot worth trying is flush with an edge of the screen or of something on it, moved onto the
// screen where it would stick out.
QList<int> edges(int screenStart, int screenEnd, int length, const QList<QRect> &taken, bool horizontal)
{
    const int last = screenEnd - length + 1;
    QList<int> positions{screenStart, last};
    for (const QRect &rect : taken) {
        const int start = horizontal ? rect.left() : rect.top();
        const int end = horizontal ? rect.right() : rect.bottom();
        for (const int position : {end + 1, start - length, start})
            positions << std::clamp(position, screenStart, last);
    }
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

// Once no spot is free, the least covered one would be every further console's, each exactly on the
// last. Instead each goes a step down and right of it, and of the next, until no console's corner is
// nearer than a step, so that every title bar shows. The steps wrap around within the screen, and
// each round starts one step further right, until every spot a step apart has been tried.
QRect cascade(const QRect &spot, const QRect &screen, const QList<QRect> &openConsoles)
{
    constexpr int step = 40;
    const auto crowded = [&openConsoles](const QPoint &corner) {
        return std::any_of(openConsoles.begin(), openConsoles.end(), [&corner](const QRect &console) {
            const QPoint apart = console.topLeft() - corner;
            return std::abs(apart.x()) < step && std::abs(apart.y()) < step;
        });
    };
    // The corners that keep the console on the screen, and how many steps fit in them.
    const QPoint room(screen.width() - spot.width() + 1, screen.height() - spot.height() + 1);
    const int columns = (room.x() + step - 1) / step;
    const int rows = (room.y() + step - 1) / step;
    const QPoint start = spot.topLeft() - screen.topLeft();
    for (int round = 0; round < columns; ++round) {
        for (int down = 0; down < rows; ++down) {
            const int right = (down + round) % columns;
            const QPoint corner = screen.topLeft()
                + QPoint((start.x() + right * step) % room.x(), (start.y() + down * step) % room.y());
            if (!crowded(corner))
                return QRect(corner, spot.size());
        }
    }
    return spot;
}

} // namespace

QSize consoleSize(const QRect &screen, QSize wanted)
{
    // The command, a few lines of output, the progress, the verdict, the history and the buttons.
    const QSize smallestCell(450, 340);
    const int columns = std::max(1, screen.width() / smallestCell.width());
    const int rows = std::max(1, screen.height() / smallestCell.height());
    return wanted.boundedTo(QSize(screen.width() / columns, screen.height() / rows));
}

namespace {

// Two consoles of the size placed one after the other: both wholly on the screen, covering neither
// the main window nor each other.
bool twoFitBeside(const QRect &screen, const QRect &mainWindow, QSize size)
{
    const QRect first = placeConsole(screen, mainWindow, {}, size);
    const QRect second = placeConsole(screen, mainWindow, {first}, size);
    return first.size() == size && second.size() == size && !first.intersects(mainWindow)
        && !second.intersects(mainWindow) && !second.intersects(first);
}

} // namespace

QSize consoleSizeBeside(const QRect &screen, const QRect &mainWindow, QSize wanted, QSize smallest)
{
    const QSize grid = consoleSize(screen, wanted);
    if (!mainWindow.isValid() || twoFitBeside(screen, mainWindow, grid))
        return grid;
    const QRect room = mainWindow.intersected(screen);
    const QList<QRect> strips{
        QRect(QPoint(room.right() + 1, screen.top()), screen.bottomRight()),
        QRect(screen.topLeft(), QPoint(room.left() - 1, screen.bottom())),
        QRect(QPoint(screen.left(), room.bottom() + 1), screen.bottomRight()),
        QRect(screen.topLeft(), QPoint(screen.right(), room.top() - 1)),
    };
    QSize best;
    for (const QRect &strip : strips) {
        for (const QSize two : {QSize(strip.width() / 2, strip.height()), QSize(strip.width(), strip.height() / 2)}) {
            const QSize size = two.boundedTo(grid).expandedTo(smallest);
            const qint64 area = qint64(size.width()) * size.height();
            if ((!best.isValid() || area > qint64(best.width()) * best.height()) && twoFitBeside(screen, mainWindow, size))
                best = size;
        }
    }
    return best.isValid() ? best : grid;
}

QRect placeConsole(const QRect &screen, const QRect &mainWindow, const QList<QRect> &openConsoles, QSize size)
{
    size = size.boundedTo(screen.size());
    const QList<QRect> taken = QList<QRect>{mainWindow} + openConsoles;
    QRect best;
    qint64 bestCovered = std::numeric_limits<qint64>::max();
    // With hundreds of consoles open no spot is free anyway: the search ends after this many
    // comparisons, with the best spot found so far, and the window is not kept waiting.
    qint64 comparisonsLeft = 1'000'000;
    const QList<int> lefts = edges(screen.left(), screen.right(), size.width(), taken, true);
    // Top to bottom, left to right, so that consoles fill the screen in reading order.
    for (const int top : edges(screen.top(), screen.bottom(), size.height(), taken, false)) {
        for (const int left : lefts) {
            if (comparisonsLeft <= 0)
                return cascade(best, screen, openConsoles);
            const QRect candidate(QPoint(left, top), size);
            qint64 covered = 0;
            for (const QRect &rect : taken) {
                --comparisonsLeft;
                covered += overlap(candidate, rect);
                if (covered >= bestCovered)
                    break;
            }
            if (covered < bestCovered) {
                best = candidate;
                bestCovered = covered;
            }
            if (covered == 0)
                return best;
        }
    }
    return cascade(best, screen, openConsoles);
}

} // namespace console
