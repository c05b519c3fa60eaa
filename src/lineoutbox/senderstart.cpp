/*
 * Builds the sender's command line, spawns it detached from the caller's streams and session, and
 * reaps the short-lived first process.
 */
#include "senderstart.h"

#include "programspawn.h"

#include <cerrno>
#include <sys/wait.h>

namespace lineoutbox {

int startSender(const std::string &programFolder, const std::string &runtimeFolder, char *const *environment)
{
    const std::string program = programFolder + '/' + senderProgramName;
    std::string detach = senderDetachArgument;
    std::string runtime = runtimeFolder;
    // argv takes pointers to writable characters, hence the local copies, which must outlive the
    // spawn call.
    char *const argv[] = {const_cast<char *>(program.c_str()), detach.data(), runtime.data(), nullptr};
    processstart::ProgramSpawn spawn;
    spawn.path = program.c_str();
    spawn.argv = argv;
    spawn.environment = environment;
    spawn.streamsOnNullDevice = true;
    spawn.newSession = true;
    const processstart::StartedProgram started = processstart::spawnProgram(spawn);
    if (started.pid < 0)
        return started.error;
    // The first process forks the sender and ends at once.
    while (waitpid(started.pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    // The first process's exit status is not looked at, so 0 says only that the program was
    // started.
    return 0;
}

} // namespace lineoutbox
