#include "toolterminal.h"

#include "childstart.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <initializer_list>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

namespace relay {

namespace {

// In the child, between vfork and exec: only async-signal-safe calls, on its own stack frame.
// Returns only when the start failed, with errno saying why.
void becomeTool(char *const argv[], char *const environment[], const char *terminalName, pid_t relay)
{
    // A tool whose relay is gone, killed even, goes with it: nobody would record or show how it
    // ended, and it would hold the port. Its terminal's hangup would end most tools; this ends all.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != relay)
        _exit(127);

    // Signals the relay ignores would stay ignored across exec.
    struct sigaction defaultAction = {};
    defaultAction.sa_handler = SIG_DFL;
    for (int signalNumber : {SIGPIPE, SIGHUP, SIGINT, SIGTERM, SIGCHLD, SIGXFSZ})
        sigaction(signalNumber, &defaultAction, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);

    setsid();
    const int terminal = open(terminalName, O_RDWR); // the first terminal a session leader opens controls it
    const int nothing = open("/dev/null", O_RDONLY);
    if (terminal < 0 || nothing < 0 || dup2(nothing, STDIN_FILENO) < 0 || dup2(terminal, STDOUT_FILENO) < 0
        || dup2(terminal, STDERR_FILENO) < 0)
        return;
    ioctl(STDOUT_FILENO, TIOCSCTTY, 0);
    if (terminal > STDERR_FILENO)
        close(terminal);
    if (nothing > STDERR_FILENO)
        close(nothing);
    execvpe(argv[0], argv, environment);
}

} // namespace

ToolTerminal startOnTerminal(char *const argv[], char *const environment[])
{
    ToolTerminal tool;
    tool.startedMs = monotonicMs();
    const int controller = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char terminalName[128];
    if (controller < 0 || grantpt(controller) != 0 || unlockpt(controller) != 0
        || ptsname_r(controller, terminalName, sizeof terminalName) != 0) {
        tool.error = errno;
        if (controller >= 0)
            close(controller);
        return tool;
    }
    // Wide enough that stm32flash's progress line never wraps.
    winsize size = {};
    size.ws_row = 40;
    size.ws_col = 160;
    ioctl(controller, TIOCSWINSZ, &size);

    const pid_t relay = getpid();
    const StartedChild child = startChild([&] { becomeTool(argv, environment, terminalName, relay); });
    if (child.pid < 0) {
        tool.error = child.error;
        close(controller);
        return tool;
    }
    tool.pid = child.pid;
    tool.terminal = controller;
    return tool;
}

} // namespace relay
