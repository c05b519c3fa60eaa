#pragma once

#include "runhistory.h"

#include <QString>

#include <optional>

namespace console {

// A console's window title, port first so that a row of them on the taskbar tells the bench's
// state: "/dev/ttyUSB0 – 42%" while the tool runs, "/dev/ttyUSB0 – ✓ written" once it has ended,
// and with more than one run the counts, "/dev/ttyUSB0 – ✗ failed – 7 boards written, 1 not yet
// (run 8) · 8 runs, 1 failed".
// While running, percent is the tool's last report, if any; history holds the ended runs.
QString consoleTitle(const QString &port, bool running, std::optional<double> percent, const RunHistory &history);

} // namespace console
