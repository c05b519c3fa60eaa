#include "toolrelay.h"

#include "benchentry.h"
#include "relayprotocol.h"
#include "runrecord.h"
#include "windowqueue.h"

#include <cerrno>
#include <csignal>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace relay {

namespace {

// A tool that has not ended this long after it was asked to is killed.
constexpr int stopGraceMs = 3000;

std::string outcome(int status)
{
    if (WIFEXITED(status))
        return "exit status " + std::to_string(WEXITSTATUS(status));
    const int signalNumber = WTERMSIG(status);
    return "killed by signal " + std::to_string(signalNumber) + " (" + strsignal(signalNumber) + ")";
}

std::string endMessage(int status, long long ranMs)
{
    const std::string how =
        WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status)) : "signal " + std::to_string(WTERMSIG(status));
    return how + " " + std::to_string(ranMs);
}

// Empties the pipe the signal handler writes to; true when anything was in it.
bool takeEndRequests(int endRequests)
{
    char drained[16];
    bool asked = false;
    while (read(endRequests, drained, sizeof drained) > 0)
        asked = true;
    return asked;
}

// The payload length that follows a request's kind: 4 bytes, little-endian.
std::optional<std::size_t> takeLength(int window, int flags)
{
    unsigned char length[protocol::headerSize - 1];
    if (recv(window, length, sizeof length, flags) != ssize_t(sizeof length))
        return std::nullopt;
    return std::size_t(length[0]) | std::size_t(length[1]) << 8 | std::size_t(length[2]) << 16 | std::size_t(length[3]) << 24;
}

// The rest of a note request: its length and its line, which the window sends in one piece.
std::string takeNote(int window)
{
    const std::optional<std::size_t> length = takeLength(window, MSG_DONTWAIT);
    if (!length)
        return {};
    const std::size_t size = std::min(*length, protocol::mostNoted);
    std::string line(size, '\0');
    const ssize_t got = recv(window, line.data(), size, MSG_DONTWAIT);
    line.resize(got > 0 ? std::size_t(got) : 0);
    return line;
}

// The rest of an other-run request, which the window sends whole: its arguments, or no run at all
// when the request is cut short or malformed.
RunRequest otherRunFrom(int window)
{
    const std::optional<std::size_t> length = takeLength(window, MSG_WAITALL);
    if (!length || *length == 0 || *length > protocol::mostRequestedArguments)
        return {};
    const std::size_t size = *length;
    std::string payload(size, '\0');
    if (recv(window, payload.data(), size, MSG_WAITALL) != ssize_t(size) || payload.back() != '\0')
        return {};
    RunRequest request{true, true, {}};
    for (std::size_t start = 0; start < size;) {
        const std::size_t end = payload.find('\0', start);
        request.arguments.push_back(payload.substr(start, end - start));
        start = end + 1;
    }
    return request;
}

} // namespace

int relayToEnd(const ToolTerminal &tool, ConsoleLink &console, RunRecord &record, BenchEntry *bench)
{
    const int window = console.window;
    WindowQueue queue;
    if (!record.path().empty())
        queue.message(protocol::RecordPath, record.path());
    bool recordProblemTold = false;
    const auto tellRecordProblem = [&] {
        if (!recordProblemTold && !record.problem().empty()) {
            queue.message(protocol::NotRecorded, record.problem());
            recordProblemTold = true;
        }
    };
    // The record's third line is the run's verdict, the bench log's words, with how the tool ended.
    const auto endRecord = [&](int status, const std::string &how, long long ranMs) {
        record.end(bench ? bench->judge(status, how, ranMs, record.path()) + " (" + how + ")" : how, how);
    };
    // After the end has reached the record and the window has been sent it: the log's lock may be
    // held by a reader for a while, and the verdict must not wait for it.
    const auto logRun = [&] {
        if (!bench)
            return;
        if (const std::string problem = bench->append(console.endRequests); !problem.empty()) {
            record.note("This run is not in the bench log: " + problem);
            queue.message(protocol::NotLogged, problem);
        }
    };
    if (tool.error != 0) {
        const std::string reason = std::strerror(tool.error);
        endRecord(W_EXITCODE(127, 0), "could not be started: " + reason, 0);
        tellRecordProblem();
        queue.message(protocol::NotStarted, reason);
        // A few short messages: the socket takes them at once.
        if (window >= 0)
            queue.send(window);
        logRun();
        tellRecordProblem();
        if (window >= 0)
            queue.send(window);
        return W_EXITCODE(127, 0);
    }
    tellRecordProblem();
    fcntl(tool.terminal, F_SETFL, fcntl(tool.terminal, F_GETFL) | O_NONBLOCK);
    // Through syscall(): glibc 2.36 declares pidfd_open() without C linkage.
    const int toolEnd = int(syscall(SYS_pidfd_open, tool.pid, 0));

    bool windowOpen = window >= 0;
    bool terminalOpen = true;
    bool toolRuns = true;
    long long killAt = -1;
    int status = 0;
    bool ended = false;
    static char buffer[64 * 1024];

    const auto windowGone = [&] {
        if (windowOpen && toolRuns) {
            // Without a display, Qt aborts the window's program before the window is made.
            record.note(console.windowStarted ? "The window closed while the tool ran; the tool ran on."
                                              : "The window could not be shown: its program ended before the window "
                                                "was made, as it does without a display; the tool ran on.");
        }
        windowOpen = false;
    };
    const auto stopTool = [&](const char *why) {
        record.note(why);
        if (bench)
            bench->stopAsked(why);
        if (killAt >= 0)
            return;
        kill(-tool.pid, SIGTERM);
        killAt = monotonicMs() + stopGraceMs;
    };

    while (terminalOpen || toolRuns || (windowOpen && !queue.isEmpty())) {
        pollfd watched[4] = {};
        nfds_t count = 0;
        const nfds_t terminalIndex = count;
        watched[count++] = {terminalOpen ? tool.terminal : -1, POLLIN, 0};
        const nfds_t toolIndex = count;
        watched[count++] = {toolRuns ? toolEnd : -1, POLLIN, 0};
        const nfds_t windowIndex = count;
        watched[count++] = {windowOpen ? window : -1, short(POLLIN | (queue.isEmpty() ? 0 : POLLOUT)), 0};
        const nfds_t endIndex = count;
        watched[count++] = {console.endRequests, POLLIN, 0};
        int timeout = -1;
        if (killAt >= 0)
            timeout = int(std::max(0LL, killAt - monotonicMs()));
        else if (toolRuns && toolEnd < 0)
            timeout = 50; // no pidfd: look at the tool now and then
        if (poll(watched, count, timeout) < 0 && errno != EINTR)
            break;

        if (watched[terminalIndex].revents) {
            const ssize_t got = read(tool.terminal, buffer, sizeof buffer);
            if (got > 0) {
                record.output(buffer, std::size_t(got));
                if (bench)
                    bench->output(buffer, std::size_t(got));
                if (windowOpen)
                    queue.output(buffer, std::size_t(got));
            } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                // EIO: every copy of the tool's side is closed and all it wrote has been read.
                terminalOpen = false;
            }
        }
        if (toolRuns && (watched[toolIndex].revents || toolEnd < 0) && waitpid(tool.pid, &status, WNOHANG) == tool.pid) {
            toolRuns = false;
            killAt = -1;
        }
        if (watched[windowIndex].revents & POLLIN) {
            char request;
            const ssize_t got = recv(window, &request, 1, MSG_DONTWAIT);
            if (got == 1 && request == protocol::windowStarted) {
                console.windowStarted = true;
            } else if (got == 1 && request == protocol::stopRequest && toolRuns && killAt < 0) {
                stopTool("Stopped by the user.");
            } else if (got == 1 && request == protocol::noteRequest) {
                const std::string line = takeNote(window);
                if (!line.empty())
                    record.note(line);
            } else if (got == 1 && request == protocol::unpluggedNotice && toolRuns) {
                record.note("The board was unplugged while the tool ran.");
                if (bench)
                    bench->unplugged();
            } else if (got == 1 && request == protocol::oversizeStopRequest && toolRuns && killAt < 0) {
                stopTool("Stopped by the console: the image is larger than the chip's flash.");
            } else if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
                windowGone();
            }
        } else if (watched[windowIndex].revents & (POLLHUP | POLLERR)) {
            windowGone();
        }
        if (watched[endIndex].revents && takeEndRequests(console.endRequests)) {
            console.endAsked = true;
            if (toolRuns)
                stopTool("Stopped: the console was asked to end.");
        }
        if (killAt >= 0 && monotonicMs() >= killAt) {
            kill(-tool.pid, SIGKILL);
            killAt = monotonicMs() + stopGraceMs;
        }
        if (!toolRuns && !terminalOpen && !ended) {
            // Recorded before the window hears of it: the window may never take it.
            const long long ranMs = monotonicMs() - tool.startedMs;
            endRecord(status, outcome(status), ranMs);
            tellRecordProblem();
            queue.message(protocol::Ended, endMessage(status, ranMs));
            ended = true;
            if (windowOpen && !queue.send(window))
                windowGone();
            logRun();
            tellRecordProblem();
        }
        if (windowOpen && !queue.isEmpty() && !queue.send(window))
            windowGone();
    }
    // Asked to end while the run's line waited for the bench log: the loop may have ended before
    // it looked again.
    if (console.endRequests >= 0 && takeEndRequests(console.endRequests))
        console.endAsked = true;
    if (toolEnd >= 0)
        close(toolEnd);
    close(tool.terminal);
    return status;
}

RunRequest windowAsksAgain(ConsoleLink &console)
{
    while (!console.endAsked) {
        pollfd watched[2] = {{console.window, POLLIN, 0}, {console.endRequests, POLLIN, 0}};
        if (poll(watched, 2, -1) < 0 && errno != EINTR)
            return {};
        if (watched[1].revents && takeEndRequests(console.endRequests)) {
            console.endAsked = true;
            continue;
        }
        if (!watched[0].revents)
            continue;
        char request;
        const ssize_t got = recv(console.window, &request, 1, 0);
        if (got == 1 && request == protocol::againRequest)
            return {true, false, {}};
        if (got == 1 && request == protocol::otherRunRequest)
            return otherRunFrom(console.window);
        // The run it was about has been recorded to its end.
        if (got == 1 && request == protocol::noteRequest)
            takeNote(console.window);
        // A stop request that crossed the end on its way has nothing left to stop.
        if (got == 0 || (got < 0 && errno != EINTR))
            return {};
    }
    return {};
}

std::vector<std::string> requestedRunWords(char *const firstRun[], const RunRequest &request)
{
    std::vector<std::string> words{firstRun[0]};
    if (request.otherArguments)
        words.insert(words.end(), request.arguments.begin(), request.arguments.end());
    else
        for (char *const *word = firstRun + 1; *word; ++word)
            words.emplace_back(*word);
    return words;
}

std::vector<char *> argvOf(std::vector<std::string> &words)
{
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    return argv;
}

} // namespace relay
