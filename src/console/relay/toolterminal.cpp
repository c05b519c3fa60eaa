#include "toolterminal.h"

#include "childstart.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <string>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace relay {

namespace {

// Where the tool's program is, as execvp would find it, looked up before the child starts: the
// search allocates, and execvp is no async-signal-safe call. A name with a slash is a path as it
// is; a bare name is looked for on this process's PATH. Empty when there is none, with notFound
// saying why.
std::string programPath(const char *name, int &notFound)
{
    if (std::strchr(name, '/'))
        return name;
    const char *searched = std::getenv("PATH");
    const std::string path = searched ? searched : "/bin:/usr/bin";
    notFound = ENOENT;
    for (std::size_t from = 0; from <= path.size();) {
        const std::size_t to = std::min(path.find(':', from), path.size());
        // An empty entry is the current folder.
        const std::string folder = to > from ? path.substr(from, to - from) : std::string(".");
        const std::string candidate = folder + '/' + name;
        struct stat status = {};
        if (stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
            if (access(candidate.c_str(), X_OK) == 0)
                return candidate;
            notFound = EACCES;
        }
        from = to + 1;
    }
    return {};
}

// What the child needs, made ready before it starts.
struct ToolChild
{
    const char *path;
    char *const *argv;
    char *const *environment;
    const char *terminalName;
    pid_t relay;
};

// In the child, between vfork and exec: only async-signal-safe calls. Returns only when the start
// failed, with errno saying why.
void becomeTool(const void *context)
{
    const ToolChild &tool = *static_cast<const ToolChild *>(context);
    // A tool whose relay is gone, killed even, goes with it: nobody would record or show how it
    // ended, and it would hold the port. Its terminal's hangup would end most tools; this ends all.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != tool.relay)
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
    const int terminal = open(tool.terminalName, O_RDWR); // the first terminal a session leader opens controls it
    const int nothing = open("/dev/null", O_RDONLY);
    if (terminal < 0 || nothing < 0 || dup2(nothing, STDIN_FILENO) < 0 || dup2(terminal, STDOUT_FILENO) < 0
        || dup2(terminal, STDERR_FILENO) < 0)
        return;
    ioctl(STDOUT_FILENO, TIOCSCTTY, 0);
    if (terminal > STDERR_FILENO)
        close(terminal);
    if (nothing > STDERR_FILENO)
        close(nothing);
    execve(tool.path, tool.argv, tool.environment);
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

    int notFound = 0;
    const std::string path = programPath(argv[0], notFound);
    const ToolChild toolChild{path.c_str(), argv, environment, terminalName, getpid()};
    const StartedChild child = path.empty() ? StartedChild{-1, notFound} : startChild(becomeTool, &toolChild);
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
