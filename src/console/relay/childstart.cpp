#include "childstart.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace relay {

StartedChild startChild(const std::function<void()> &becomeProgram)
{
    int errorPipe[2];
    if (pipe2(errorPipe, O_CLOEXEC) != 0)
        return {-1, errno};
    const pid_t pid = fork();
    if (pid == 0) {
        becomeProgram();
        const int error = errno;
        (void)!write(errorPipe[1], &error, sizeof error);
        _exit(127);
    }
    const int forkError = errno;
    close(errorPipe[1]);
    if (pid < 0) {
        close(errorPipe[0]);
        return {-1, forkError};
    }
    // The pipe closes at the exec; a number arrives only when the start failed.
    int error = 0;
    ssize_t got;
    do
        got = read(errorPipe[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    close(errorPipe[0]);
    if (got == sizeof error) {
        waitpid(pid, nullptr, 0);
        return {-1, error};
    }
    return {pid, 0};
}

} // namespace relay
