#pragma once

#include <functional>
#include <sys/types.h>

namespace relay {

struct StartedChild
{
    pid_t pid = -1; // -1 when the child could not be started
    int error = 0;  // errno of the failed start, 0 when the child runs
};

// Starts a child that runs becomeProgram: its set-up, then an exec. The child shares the relay's
// memory until that exec (vfork), so the relay's pages are never copied and the relay goes on the
// moment the program runs, or knows why it did not. becomeProgram may therefore make only
// async-signal-safe calls that change nothing outside its own stack frame (no setenv, no
// allocation), and returns only when it failed, with errno saying why. It starts with the relay's
// signal mask and with every signal the relay catches set back to its default action; a child that
// failed is waited for.
StartedChild startChild(const std::function<void()> &becomeProgram);

} // namespace relay
