#pragma once

#include "runfacts.h"

#include <QString>

namespace console {

// One or two sentences for the verdict with what the tool reported: the chip, the bytes written
// (and verified), the time taken and the mean rate, or on failure how far the write got. The time
// is the caller's, measured from the tool's start to its end. Facts the tool did not print are
// left out, never guessed.
QString factsLine(const relay::protocol::ToolFacts &facts, bool failed, qint64 elapsedMs);

} // namespace console
