#pragma once

#include <functional>
#include <sys/types.h>

namespace relay {

struct StartedChild
{
    pid_t pid = -1; // -1 when the child could not be started
    int error = 0;  // errno of the failed start, 0 when the child runs
};

// Forks a child that runs becomeProgram: its set-up, then an exec. becomeProgram runs between fork
// and exec, where only async-signal-safe calls are allowed, and returns only when it failed, with
// errno saying why. The child tells why through a pipe that the exec closes, so the parent knows
// before it goes on whether the program runs; a child that failed is waited for.
StartedChild startChild(const std::function<void()> &becomeProgram);

} // namespace relay
