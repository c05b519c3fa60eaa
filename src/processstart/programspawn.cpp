/*
 * Turns a ProgramSpawn into posix_spawn's file actions and attributes, starts the program, and
 * returns its pid or the error.
 */
#include "programspawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

namespace processstart {

StartedProgram spawnProgram(const ProgramSpawn &spawn)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (spawn.streamsOnNullDevice) {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        // Copies standard output, so it must come after the open that points it at /dev/null.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    // Actions run in the order added, so a descriptor handed over as 1 replaces /dev/null there.
    // The duplicate does not inherit close-on-exec.
    for (const auto &[here, there] : spawn.handedOver)
        posix_spawn_file_actions_adddup2(&actions, here, there);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    short flags = 0;
    if (spawn.newSession)
        flags |= POSIX_SPAWN_SETSID;
    if (!spawn.signalsAtDefault.empty()) {
        sigset_t atDefault;
        sigemptyset(&atDefault);
        for (int signalNumber : spawn.signalsAtDefault)
            sigaddset(&atDefault, signalNumber);
        posix_spawnattr_setsigdefault(&attributes, &atDefault);
        flags |= POSIX_SPAWN_SETSIGDEF;
    }
    posix_spawnattr_setflags(&attributes, flags);

    StartedProgram started;
    pid_t child = -1;
    // The error number is the return value; errno is not used.
    started.error = posix_spawn(&child, spawn.path, &actions, &attributes, spawn.argv, spawn.environment);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // After a failure child's value is unspecified, so pid keeps its -1.
    if (started.error == 0)
        started.pid = child;
    return started;
}

} // namespace processstart
