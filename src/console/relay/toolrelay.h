#pragma once

#include "toolterminal.h"

#include <optional>
#include <string>
#include <vector>

namespace relay {

class BenchEntry;
class LineReport;
class RunRecord;

// What the relay keeps across the runs of one console.
struct ConsoleLink
{
    int window = -1;            // the window's socket; -1 when there is no window, or no more
    bool windowStarted = false; // the window has said that it reached a display
    int endRequests = -1;       // readable once the console has been asked to end; -1 when it cannot be
    bool endAsked = false;      // the console has been asked to end: no run comes after this one
    std::string received;       // what the window has sent that is not yet a whole request
    std::string lastRecord;     // the record of the run that ended last; empty when it has none
    LineReport *line = nullptr; // each result's way to the line's broker; null when the station has none
};

// Owns a started tool to its end: reads what it writes on its terminal, records it, and passes it
// on to the window while there is one. A stop request from the window, or the console being asked
// to end, ends the tool; a window that goes away ends nothing, nor does a window that sends what the
// relay does not offer: the relay ends its connection to it. Returns the tool's wait status once it
// has ended and the window has been told, or has gone. A tool that could not be started, or was
// not for its firmware, is recorded and reported as such. The run is judged once, by its bench
// entry: the record's end gives the verdict, then the window is sent the end as judged, and only
// then is the run's line appended to the bench log, whose lock a reader may hold; a line that is not
// kept is noted in the record after its end and told to the window (NotLogged). On a station with a
// broker, the result is then put into the line's outbox, and the window told whether it has left.
int relayToEnd(const ToolTerminal &tool, ConsoleLink &console, RunRecord &record, BenchEntry &bench);

// What the window asks for once a run has ended.
struct RunRequest
{
    bool wanted = false;                // false when the window has gone or the console has been asked to end
    bool otherArguments = false;        // the first run's program with the arguments below, not the first run
    std::vector<std::string> arguments; // without the program
    std::optional<std::string> scanned; // the same run, for the board whose barcode gave this value
};

// Once a run has ended, waits for the window to ask for another run: the same again, or the same
// program with other arguments that the relay offers (refusedArguments). Anything else the relay
// does not offer ends its connection to the window, and the last run's record says why. Meanwhile
// the window hears when the last run's result reaches the line's broker.
RunRequest windowAsksAgain(ConsoleLink &console, char *const firstRun[]);

// The words of the run asked for, program first: the program is always the first run's.
std::vector<std::string> requestedRunWords(char *const firstRun[], const RunRequest &request);

// A null-terminated list over the words, as an argv or an environment takes it, valid as long as they are.
std::vector<char *> argvOf(std::vector<std::string> &words);

} // namespace relay
