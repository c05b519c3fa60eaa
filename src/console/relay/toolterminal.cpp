#include "toolterminal.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <initializer_list>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace relay {

namespace {

void closeAll(int a, int b, int c)
{
    for (int fd : {a, b, c})
        if (fd >= 0)
            close(fd);
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void becomeTool(char *const argv[], const char *terminalName, int errorPipe, pid_t relay)
{
    // A tool whose relay is gone, killed even, goes with it: nobody would record or show how it
    // ended, and it would hold the port. Its terminal's hangup would end most tools; this ends all.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != relay)
        _exit(127);

    // Signals the relay ignores would stay ignored across exec.
    struct sigaction defaultAction = {};
    defaultAction.sa_handler = SIG_DFL;
    for (int signalNumber : {SIGPIPE, SIGHUP, SIGINT, SIGTERM, SIGCHLD})
        sigaction(signalNumber, &defaultAction, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);

    setsid();
    const int terminal = open(terminalName, O_RDWR); // the first terminal a session leader opens controls it
    const int nothing = open("/dev/null", O_RDONLY);
    if (terminal < 0 || nothing < 0 || dup2(nothing, STDIN_FILENO) < 0 || dup2(terminal, STDOUT_FILENO) < 0
        || dup2(terminal, STDERR_FILENO) < 0) {
        const int error = errno;
        (void)!write(errorPipe, &error, sizeof error);
        _exit(127);
    }
    ioctl(STDOUT_FILENO, TIOCSCTTY, 0);
    if (terminal > STDERR_FILENO)
        close(terminal);
    if (nothing > STDERR_FILENO)
        close(nothing);
    execvp(argv[0], argv);
    const int error = errno;
    (void)!write(errorPipe, &error, sizeof error);
    _exit(127);
}

} // namespace

ToolTerminal startOnTerminal(char *const argv[])
{
    ToolTerminal tool;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    tool.startedMs = now.tv_sec * 1000LL + now.tv_nsec / 1000000;
    const int controller = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char terminalName[128];
    if (controller < 0 || grantpt(controller) != 0 || unlockpt(controller) != 0
        || ptsname_r(controller, terminalName, sizeof terminalName) != 0) {
        tool.error = errno;
        closeAll(controller, -1, -1);
        return tool;
    }
    // Wide enough that stm32flash's progress line never wraps.
    winsize size = {};
    size.ws_row = 40;
    size.ws_col = 160;
    ioctl(controller, TIOCSWINSZ, &size);

    int errorPipe[2];
    if (pipe2(errorPipe, O_CLOEXEC) != 0) {
        tool.error = errno;
        closeAll(controller, -1, -1);
        return tool;
    }
    const pid_t relay = getpid();
    const pid_t pid = fork();
    if (pid == 0)
        becomeTool(argv, terminalName, errorPipe[1], relay);
    close(errorPipe[1]);
    if (pid < 0) {
        tool.error = errno;
        closeAll(controller, errorPipe[0], -1);
        return tool;
    }
    // The pipe closes at the exec; a number arrives only when the exec failed.
    int error = 0;
    ssize_t got;
    do
        got = read(errorPipe[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    close(errorPipe[0]);
    if (got == sizeof error) {
        int status;
        waitpid(pid, &status, 0);
        close(controller);
        tool.error = error;
        return tool;
    }
    tool.pid = pid;
    tool.terminal = controller;
    return tool;
}

} // namespace relay
