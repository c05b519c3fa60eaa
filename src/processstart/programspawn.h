#pragma once

#include <csignal>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace processstart {

struct StartedProgram
{
    pid_t pid = -1; // -1 when the program could not be started
    int error = 0;  // errno of the failed start, 0 when the program runs
};

// How a program is to start, beyond what it inherits: descriptors are inherited unless close-on-exec,
// the signal mask is this process's, and ignored signals stay ignored, as after a fork.
struct ProgramSpawn
{
    const char *path = nullptr; // run as it is, never looked up on PATH
    char *const *argv = nullptr; // null-ended
    char *const *environment = nullptr; // null-ended
    bool streamsOnNullDevice = false; // standard input, output and error on /dev/null
    bool newSession = false; // a session of its own, which no terminal of this one's can signal
    std::vector<std::pair<int, int>> handedOver; // (descriptor here, number the program finds it at)
    std::vector<int> signalsAtDefault; // ignored here, but to take their default action there
};

// Starts the program with posix_spawn, which clones without copying this process's memory, runs no
// handler of this process's in the child, and returns once the program runs or with the error of
// its exec (glibc reports that since 2.24). The program is this process's child: its owner waits
// for it.
StartedProgram spawnProgram(const ProgramSpawn &spawn);

} // namespace processstart
