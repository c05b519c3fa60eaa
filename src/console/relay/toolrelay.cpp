#include "toolrelay.h"

#include "benchentry.h"
#include "linedelivery.h"
#include "linereport.h"
#include "relayprotocol.h"
#include "runend.h"
#include "runrecord.h"
#include "windowqueue.h"
#include "windowrequest.h"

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

// Empties the pipe the signal handler writes to; true when anything was in it.
bool takeEndRequests(int endRequests)
{
    char drained[16];
    bool asked = false;
    while (read(endRequests, drained, sizeof drained) > 0)
        asked = true;
    return asked;
}

// Takes what the window has sent so far; false once it has gone.
bool receiveFromWindow(ConsoleLink &console)
{
    char bytes[4096];
    const ssize_t got = recv(console.window, bytes, sizeof bytes, MSG_DONTWAIT);
    if (got > 0)
        console.received.append(bytes, std::size_t(got));
    return got > 0 || (got < 0 && (errno == EAGAIN || errno == EINTR));
}

// The window sent what the relay does not offer: whatever it sends next is not listened to. The
// tool, if it runs, runs on, as when a window goes.
void endWindowConnection(ConsoleLink &console)
{
    shutdown(console.window, SHUT_RDWR);
    close(console.window);
    console.window = -1;
    console.received.clear();
}

std::string endedConnectionNote(const std::string &reason)
{
    return "The connection to the window was ended: it sent " + reason + ".";
}

} // namespace

int relayToEnd(const ToolTerminal &tool, ConsoleLink &console, RunRecord &record, BenchEntry &bench)
{
    const int window = console.window;
    console.lastRecord = record.path();
    WindowQueue queue;
    if (!record.path().empty())
        queue.message(protocol::RecordPath, record.path());
    if (const runlog::FirmwareFingerprint &firmware = bench.firmwareAtStart(); !firmware.sha256.empty())
        queue.message(protocol::FirmwareRead, protocol::firmwarePayload(firmware.size, firmware.sha256));
    bool recordProblemTold = false;
    const auto tellRecordProblem = [&] {
        if (!recordProblemTold && !record.problem().empty()) {
            queue.message(protocol::NotRecorded, record.problem());
            recordProblemTold = true;
        }
    };
    // The record's third line is the run's verdict, the bench log's words, with how the tool ended.
    const auto endRecord = [&](int status, const std::string &how, long long ranMs) {
        const protocol::RunEnd end = bench.judge(status, how, ranMs, record.path());
        record.end(std::string(protocol::resultWords(end.judgement.result)) + " (" + how + ")", how);
        if (!end.serial.empty())
            record.note("Serial number " + end.serial + ", " + bench.line().serialState
                        + (bench.serialProblem().empty() ? "." : ": " + bench.serialProblem() + "."));
        return end;
    };
    // After the end has reached the record and the window has been sent it: the log's lock may be
    // held by a reader for a while, and the verdict must not wait for it.
    const auto logRun = [&] {
        if (const std::string problem = bench.append(console.endRequests); !problem.empty()) {
            record.note("This run is not in the bench log: " + problem);
            queue.message(protocol::NotLogged, problem);
        }
        if (console.line && console.line->active()) {
            std::string note;
            const protocol::LineDelivery delivery = console.line->queue(bench.line(), note);
            record.note(note);
            queue.message(protocol::ToLine, protocol::deliveryPayload(delivery));
        }
        // After the queue, which gives the result its run id on a station with a broker.
        if (console.line)
            console.line->ended(bench.line().port, bench.line());
    };
    if (tool.error != 0 || tool.refused) {
        const std::string reason = tool.refused ? bench.refusal() : std::strerror(tool.error);
        if (tool.error != 0)
            bench.startFailed();
        const protocol::RunEnd end =
            endRecord(W_EXITCODE(127, 0), tool.refused ? reason : "could not be started: " + reason, 0);
        tellRecordProblem();
        if (tool.refused)
            queue.message(protocol::Ended, protocol::endPayload(end));
        else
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
    const auto refuseWindow = [&](const std::string &reason) {
        record.note(endedConnectionNote(reason) + (toolRuns ? " The tool ran on." : ""));
        endWindowConnection(console);
        windowOpen = false;
    };
    const auto stopTool = [&](const char *why) {
        record.note(why);
        bench.stopAsked(why);
        if (killAt >= 0)
            return;
        kill(-tool.pid, SIGTERM);
        killAt = monotonicMs() + stopGraceMs;
    };
    const auto takeRequests = [&] {
        while (windowOpen) {
            const WindowRequest request = readWindowRequest(console.received);
            if (request.kind == WindowRequest::Kind::Incomplete)
                return;
            if (request.kind == WindowRequest::Kind::Unacceptable) {
                refuseWindow(request.reason);
                return;
            }
            console.received.erase(0, request.size);
            switch (request.kind) {
            case WindowRequest::Kind::WindowStarted:
                console.windowStarted = true;
                break;
            case WindowRequest::Kind::Stop:
                if (toolRuns && killAt < 0)
                    stopTool("Stopped by the user.");
                break;
            case WindowRequest::Kind::OversizeStop:
                if (toolRuns && killAt < 0)
                    stopTool("Stopped by the console: the image is larger than the chip's flash.");
                break;
            case WindowRequest::Kind::Unplugged:
                // Heard after the tool has ended, it changes nothing: the window's verdict is the
                // run's end as it is told it.
                if (toolRuns) {
                    record.note("The board was unplugged while the tool ran.");
                    bench.unplugged();
                }
                break;
            case WindowRequest::Kind::Note:
                if (!request.note.empty())
                    record.note(request.note);
                break;
            case WindowRequest::Kind::Again:
            case WindowRequest::Kind::ScannedAgain:
            case WindowRequest::Kind::OtherRun:
                refuseWindow("a request for another run while this one was not over");
                return;
            case WindowRequest::Kind::Incomplete:
            case WindowRequest::Kind::Unacceptable:
                return;
            }
        }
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
                bench.output(buffer, std::size_t(got));
                if (console.line)
                    console.line->writing(bench.line().port, bench.percent().value_or(0));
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
        if (windowOpen && (watched[windowIndex].revents & POLLIN)) {
            if (receiveFromWindow(console))
                takeRequests();
            else
                windowGone();
        } else if (windowOpen && (watched[windowIndex].revents & (POLLHUP | POLLERR))) {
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
            const protocol::RunEnd end = endRecord(status, outcome(status), ranMs);
            tellRecordProblem();
            queue.message(protocol::Ended, protocol::endPayload(end));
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

RunRequest windowAsksAgain(ConsoleLink &console, char *const firstRun[])
{
    const auto refuseWindow = [&](const std::string &reason) {
        RunRecord::noteAfterEnd(console.lastRecord, endedConnectionNote(reason));
        endWindowConnection(console);
        return RunRequest{};
    };
    while (!console.endAsked && console.window >= 0) {
        const WindowRequest request = readWindowRequest(console.received);
        if (request.kind == WindowRequest::Kind::Unacceptable)
            return refuseWindow(request.reason);
        if (request.kind != WindowRequest::Kind::Incomplete) {
            console.received.erase(0, request.size);
            if (request.kind == WindowRequest::Kind::Again)
                return {true, false, {}, std::nullopt};
            if (request.kind == WindowRequest::Kind::ScannedAgain)
                return {true, false, {}, request.note};
            if (request.kind == WindowRequest::Kind::OtherRun) {
                if (const std::string refusal = refusedArguments(firstRun, request.arguments); !refusal.empty())
                    return refuseWindow(refusal);
                return {true, true, request.arguments, std::nullopt};
            }
            if (request.kind == WindowRequest::Kind::WindowStarted)
                console.windowStarted = true;
            // A stop or an unplugged board that crossed the end on its way has nothing left to act
            // on, and a note nothing left to go into: the run it was about has been recorded to its end.
            continue;
        }
        if (console.line) {
            if (const std::optional<protocol::LineDelivery> delivery = console.line->changed()) {
                WindowQueue queue;
                queue.message(protocol::ToLine, protocol::deliveryPayload(*delivery));
                if (!queue.send(console.window))
                    return {};
            }
        }
        // While the last result waits for the broker, the relay looks at the outbox now and then.
        const int lookAgainMs = console.line && console.line->awaiting() ? 250 : -1;
        pollfd watched[2] = {{console.window, POLLIN, 0}, {console.endRequests, POLLIN, 0}};
        if (poll(watched, 2, lookAgainMs) < 0 && errno != EINTR)
            return {};
        if (watched[1].revents && takeEndRequests(console.endRequests)) {
            console.endAsked = true;
            continue;
        }
        if (watched[0].revents && !receiveFromWindow(console))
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
