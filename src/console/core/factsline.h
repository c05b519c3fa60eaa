#pragma once

#include "runfacts.h"

#include <QString>

#include <optional>

namespace console {

// One or two sentences for the verdict with what the tool reported: the chip, the bytes written
// (and verified), the time taken and the mean rate, or on failure how far the write got. The time
// is the caller's, measured from the tool's start to its end. Facts the tool did not print are
// left out, never guessed.
QString factsLine(const RunFacts &facts, bool failed, qint64 elapsedMs);

// While the tool writes: "5.7 KiB/s, 12 s left" with the image's size, "2.40 %/s, 12 s left"
// without it; empty while there is no estimate.
QString timeLeftLine(std::optional<double> percentPerSecond, std::optional<qint64> imageSize,
                     std::optional<qint64> remainingMs);

// "3.4 s", "2 min 05 s".
QString durationText(qint64 elapsedMs);

} // namespace console
