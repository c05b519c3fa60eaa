#include "childstart.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace relay {

namespace {

// In the child: a handler of the relay's would run there on the memory both share, as if the relay
// had been signalled. Ignored signals stay ignored, as after a fork.
void dropSignalHandlers()
{
    for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber) {
        struct sigaction action = {};
        if (sigaction(signalNumber, nullptr, &action) == 0 && action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN) {
            action = {};
            action.sa_handler = SIG_DFL;
            sigaction(signalNumber, &action, nullptr);
        }
    }
}

// The child's whole life before its exec, in frames of its own below the relay's: it writes no
// variable of startChild's, which the relay goes on with.
[[noreturn]] void becomeChild(const sigset_t &relayMask, int failure, void (*becomeProgram)(const void *),
                              const void *context)
{
    dropSignalHandlers();
    sigprocmask(SIG_SETMASK, &relayMask, nullptr);
    becomeProgram(context);
    const int error = errno;
    (void)!write(failure, &error, sizeof error);
    _exit(127);
}

} // namespace

StartedChild startChild(void (*becomeProgram)(const void *context), const void *context)
{
    int failure[2];
    if (pipe2(failure, O_CLOEXEC) != 0)
        return {-1, errno};
    // No handler may run in the child before its handlers are dropped.
    sigset_t all;
    sigset_t relayMask;
    sigfillset(&all);
    sigprocmask(SIG_SETMASK, &all, &relayMask);
    const pid_t pid = vfork();
    if (pid == 0)
        becomeChild(relayMask, failure[1], becomeProgram, context);
    const int forkError = errno;
    sigprocmask(SIG_SETMASK, &relayMask, nullptr);
    close(failure[1]);
    if (pid < 0) {
        close(failure[0]);
        return {-1, forkError};
    }
    // Nothing to read once the program runs: the exec closed the pipe's other end.
    int error = 0;
    ssize_t got;
    do {
        got = read(failure[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(failure[0]);
    if (got == ssize_t(sizeof error)) {
        waitpid(pid, nullptr, 0);
        return {-1, error};
    }
    return {pid, 0};
}

std::string thisProgramsFolder()
{
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return {};
    const std::string path(self, std::size_t(length));
    return path.substr(0, path.rfind('/'));
}

} // namespace relay
