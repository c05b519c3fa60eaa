#pragma once

#include <string>
#include <sys/types.h>

namespace relay {

struct StartedChild
{
    pid_t pid = -1; // -1 when the child could not be started
    int error = 0;  // errno of the failed start, 0 when the child runs
};

// Starts a child that runs becomeProgram(context): its set-up, then an exec. The tool needs steps
// between the clone and the exec that posix_spawn has none for (to die with the relay, and to check
// the relay has not gone already), so the child is a vfork: it shares the relay's memory until that
// exec, the relay's pages are never copied, and the relay goes on the moment the program runs, or
// knows why it did not. becomeProgram may therefore make only async-signal-safe calls, on data made
// ready before, and write no memory but its own stack frame; it returns only when it failed, with
// errno saying why, which reaches the relay through a pipe that the exec closes. It starts with the
// relay's signal mask and with every signal the relay catches set back to its default action; a
// child that failed is waited for.
StartedChild startChild(void (*becomeProgram)(const void *context), const void *context);

// The folder this program runs from, where its helpers are installed beside it; empty when it
// cannot be told.
std::string thisProgramsFolder();

} // namespace relay
