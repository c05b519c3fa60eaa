// quellart-console: starts the tool at once, before any window, and owns it to its end. The window
// that shows the run, quellart-console-view beside this program, is started next, unless the run is
// to stay hidden; it may come and go, or never come, without touching the write. Once a run has
// ended, the window may ask for the same run again, for the next board. Every run has its record
// and its line in the bench log.

#include "benchentry.h"
#include "boardnumber.h"
#include "childenvironments.h"
#include "childstart.h"
#include "cutruns.h"
#include "linereport.h"
#include "programspawn.h"
#include "relayprotocol.h"
#include "runfirmware.h"
#include "runrecord.h"
#include "toolrelay.h"
#include "toolterminal.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// SIGTERM or SIGINT: the handler only notes which and wakes the relay through a pipe; the relay's
// loop stops the tool as Stop does and ends the record.
int endRequestPipe[2] = {-1, -1};
volatile sig_atomic_t endSignal = 0;

extern "C" void askToEnd(int signalNumber)
{
    const int savedErrno = errno;
    endSignal = signalNumber;
    const char wake = 1;
    (void)!write(endRequestPipe[1], &wake, 1);
    errno = savedErrno;
}

// The read end of the pipe, or -1 when the console cannot be asked to end in an orderly way.
int listenForEndRequests()
{
    if (pipe2(endRequestPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return -1;
    struct sigaction action = {};
    action.sa_handler = askToEnd;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : {SIGTERM, SIGINT})
        sigaction(signalNumber, &action, nullptr);
    return endRequestPipe[0];
}

std::string besideThisProgram(const char *fileName)
{
    const std::string folder = relay::thisProgramsFolder();
    return folder.empty() ? fileName : folder + '/' + fileName;
}

// Returns the window's process, or -1; why it could not start goes into the record.
pid_t startWindow(int window, char *const toolArgv[], char *const environment[], relay::RunRecord &record)
{
    const std::string viewer = besideThisProgram("quellart-console-view");
    std::vector<char *> argv{const_cast<char *>(viewer.c_str())};
    for (char *const *word = toolArgv; *word; ++word)
        argv.push_back(*word);
    argv.push_back(nullptr);
    processstart::ProgramSpawn spawn;
    spawn.path = argv[0];
    spawn.argv = argv.data();
    spawn.environment = environment;
    spawn.handedOver = {{window, relay::protocol::windowDescriptor}};
    // What the relay ignores so as to outlive a closed window or terminal, the window need not.
    spawn.signalsAtDefault = {SIGPIPE, SIGHUP, SIGXFSZ};
    const processstart::StartedProgram child = processstart::spawnProgram(spawn);
    if (child.pid < 0)
        record.note("The window could not be shown: " + viewer + ": " + std::strerror(child.error));
    return child.pid;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2 || argv[1][0] == '\0') {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENT...]\n", argc > 0 ? argv[0] : "quellart-console");
        return 2;
    }
    // Neither a closed window nor a closed terminal ends the relay while the tool runs. Nor does a
    // file-size limit, which the bench log, never trimmed, reaches one day: a write past it fails
    // with EFBIG, and the record says so, while the run keeps its verdict.
    signal(SIGPIPE, SIG_IGN);
    signal(SIGHUP, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN);
    // Quellart's own variables are meant for this relay and the window; the tool never sees them.
    const relay::ChildEnvironments environments(environ);
    relay::ConsoleLink console;
    console.endRequests = listenForEndRequests();
    // Made once the tool has started: the outbox, presence and the sender are no reason to keep a
    // board waiting.
    std::unique_ptr<relay::LineReport> line;

    // The firmware is read before the tool reads it, and refused before it is read when it is too
    // large for any chip, or not the station's released firmware; where the station numbers its
    // boards, the board's number is taken (from the main window's scan, where numbers come from a
    // barcode) and its copy made. The run's start is the tool's.
    const station::StationRead stationRead = station::readStation();
    const station::Station noStation;
    const station::Station &thisStation = stationRead.state == station::StationRead::State::Read ? stationRead.station
                                                                                            : noStation;
    relay::RunFirmware firmware(argv + 1);
    auto board = std::make_unique<relay::BoardNumber>(thisStation, argv + 1, firmware.atStart(),
                                                      environments.runtimeFolder(), environments.scannedSerial(),
                                                      console.endRequests);
    if (!board->refusal().empty())
        firmware.refuse(board->refusal());
    const relay::ToolTerminal tool = relay::startRun(board->toolArgv(), firmware, environments.tool());
    const std::string benchLog = runlog::benchLogPath();
    relay::BenchEntry bench(benchLog, argv + 1, std::move(firmware), board.get());
    relay::RunRecord record;
    record.open(relay::RunRecord::defaultDirectory(), board->toolArgv());
    if (const std::string note = board->takenNote(); !note.empty())
        record.note(note);
    line = std::make_unique<relay::LineReport>(stationRead, environments.runtimeFolder(), environments.sender());
    console.line = line.get();
    const auto noteStationProblem = [&](relay::RunRecord &runRecord) {
        if (!line->stationProblem().empty())
            runRecord.note(line->stationProblem());
    };
    noteStationProblem(record);

    int sockets[2] = {-1, -1};
    pid_t window = -1;
    if (environments.windowWanted() && socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) == 0) {
        window = startWindow(sockets[1], argv + 1, environments.window(), record);
        close(sockets[1]);
    }
    console.window = window > 0 ? sockets[0] : -1;
    if (window <= 0 && sockets[0] >= 0)
        close(sockets[0]);
    int status = relay::relayToEnd(tool, console, record, bench);
    // Once per console, after its first run is logged: the lines of runs whose console was killed.
    if (!console.endAsked)
        relay::logCutRuns(relay::RunRecord::defaultDirectory(), benchLog, console.endRequests, line.get());
    // "Write again" in the window: the very same argv for the next board; or the same program with
    // the arguments the window asks for. Each run has a record of its own.
    for (relay::RunRequest request; window > 0 && (request = relay::windowAsksAgain(console, argv + 1)).wanted;) {
        std::vector<std::string> words = relay::requestedRunWords(argv + 1, request);
        const std::vector<char *> nextArgv = relay::argvOf(words);
        relay::RunFirmware nextFirmware(nextArgv.data());
        // The last board's copy goes before the next is made.
        board.reset();
        board = std::make_unique<relay::BoardNumber>(thisStation, nextArgv.data(), nextFirmware.atStart(),
                                                     environments.runtimeFolder(), request.scanned,
                                                     console.endRequests);
        if (!board->refusal().empty())
            nextFirmware.refuse(board->refusal());
        const relay::ToolTerminal nextTool = relay::startRun(board->toolArgv(), nextFirmware, environments.tool());
        relay::BenchEntry nextBench(benchLog, nextArgv.data(), std::move(nextFirmware), board.get());
        relay::RunRecord nextRecord;
        nextRecord.open(relay::RunRecord::defaultDirectory(), board->toolArgv());
        if (const std::string note = board->takenNote(); !note.empty())
            nextRecord.note(note);
        noteStationProblem(nextRecord);
        status = relay::relayToEnd(nextTool, console, nextRecord, nextBench);
    }
    if (console.window >= 0)
        close(console.window);
    // Asked to end, the console ends whole: the window as well, at once, where it would otherwise
    // stay until its user closes it.
    if (window > 0 && console.endAsked)
        kill(window, SIGTERM);
    if (window > 0)
        waitpid(window, nullptr, 0);
    if (console.endAsked) {
        signal(endSignal, SIG_DFL);
        raise(endSignal);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
