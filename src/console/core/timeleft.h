#pragma once

#include <QString>

#include <deque>
#include <optional>

namespace console {

// The rate of a write and the time it still needs, from the tool's percentages and the time each
// was seen. The rate is measured over the last few seconds and smoothed, so that a burst of
// reports arriving together or a short stall moves it little; until a second of progress has
// been seen there is no estimate at all rather than a wild one.
class TimeLeft
{
public:
    // elapsedMs from any fixed start, never decreasing. A percentage below the last one starts over.
    void addSample(qint64 elapsedMs, double percent);

    // Percent per second; none until settled.
    std::optional<double> percentPerSecond() const;
    // At time nowMs: none until settled or while no progress is made; otherwise it counts down
    // between reports and never below zero.
    std::optional<qint64> remainingMs(qint64 nowMs) const;

private:
    struct Sample
    {
        qint64 ms;
        double percent;
    };
    std::deque<Sample> m_recent;
    std::optional<double> m_percentPerMs;
};

// While the tool writes: "5.7 KiB/s, 12 s left" with the image's size, "2.40 %/s, 12 s left"
// without it; empty while there is no estimate.
QString timeLeftLine(std::optional<double> percentPerSecond, std::optional<qint64> imageSize,
                     std::optional<qint64> remainingMs);

// "3.4 s", "2 min 05 s".
QString durationText(qint64 elapsedMs);

// "512 B/s", "5.7 KiB/s".
QString rateText(double bytesPerSecond);

} // namespace console
