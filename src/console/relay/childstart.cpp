#include "childstart.h"

#include <cerrno>
#include <csignal>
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

} // namespace

StartedChild startChild(const std::function<void()> &becomeProgram)
{
    // No handler may run in the child before its handlers are dropped.
    sigset_t all;
    sigset_t relayMask;
    sigfillset(&all);
    sigprocmask(SIG_SETMASK, &all, &relayMask);
    // Written by the child before it gives up: the memory is shared until the exec or the exit.
    volatile int childError = 0;
    const pid_t pid = vfork();
    if (pid == 0) {
        dropSignalHandlers();
        sigprocmask(SIG_SETMASK, &relayMask, nullptr);
        becomeProgram();
        childError = errno;
        _exit(127);
    }
    const int startError = pid < 0 ? errno : childError;
    sigprocmask(SIG_SETMASK, &relayMask, nullptr);
    if (pid < 0)
        return {-1, startError};
    if (startError != 0) {
        waitpid(pid, nullptr, 0);
        return {-1, startError};
    }
    return {pid, 0};
}

} // namespace relay
