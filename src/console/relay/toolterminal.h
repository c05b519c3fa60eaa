#pragma once

#include "monotonicms.h"

#include <sys/types.h>
#include <unistd.h>

namespace relay {

// A tool started on a pseudo-terminal of its own, as a terminal emulator would start it: its output
// and errors reach the terminal in the order it writes them, and it buffers them as it would for a
// user's terminal. Standard input is the null device: nobody types into it.
struct ToolTerminal
{
    pid_t pid = -1;
    int terminal = -1; // the controlling side, read for the tool's output
    int error = 0;     // errno of the failed start, 0 when the tool runs
    bool refused = false;    // not started: its firmware was refused before the start
    long long startedMs = 0; // CLOCK_MONOTONIC at the start, in milliseconds
};

// Starts argv[0] with argv, exactly these bytes, and the environment given (null-ended). A path, as
// the main window gives, runs as it is; a bare name is looked up on this process's PATH. No shell is
// involved.
ToolTerminal startOnTerminal(char *const argv[], char *const environment[] = environ);

// The clock of startedMs.
using runlog::monotonicMs;

} // namespace relay
