#include "cutruns.h"

#include "linereport.h"

#include "benchentry.h"
#include "boardnumber.h"
#include "judgement.h"
#include "ownfolder.h"
#include "retention.h"
#include "runrecord.h"
#include "toolrelay.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace relay {

namespace {

// What the outcome line says once a later console has written the run's line.
constexpr char loggedCutOutcome[] = "cut: the console ended before the run did; a later console logged it";
// A record is its head, at most headBytes and tailBytes of output, and the console's notes.
constexpr std::size_t mostRead = RunRecord::headBytes + RunRecord::tailBytes + 256 * 1024;
// Enough for the head of any record of a usual command: each record is looked at this far.
constexpr std::size_t headRead = 16 * 1024;

std::string readUpTo(int file, std::size_t most)
{
    std::string text(most, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t read = pread(file, text.data() + got, text.size() - got, off_t(got));
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            break;
        got += std::size_t(read);
    }
    text.resize(got);
    return text;
}

// A record's three head lines, of which the first two end before the third's offset.
struct RecordHead
{
    std::string command;
    std::string started;
    std::string outcome;
    std::size_t outcomeAt = 0;
    std::size_t bodyAt = 0; // after the empty line that ends the head
};

std::string lineAt(const std::string &text, std::size_t &at)
{
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos) {
        at = std::string::npos;
        return {};
    }
    std::string line = text.substr(at, end - at);
    at = end + 1;
    return line;
}

bool readHead(const std::string &text, RecordHead &head)
{
    std::size_t at = 0;
    head.command = lineAt(text, at);
    if (at == std::string::npos)
        return false;
    head.started = lineAt(text, at);
    head.outcomeAt = at;
    if (at == std::string::npos)
        return false;
    head.outcome = lineAt(text, at);
    head.bodyAt = at;
    return at != std::string::npos && head.command.rfind("Command: ", 0) == 0 && head.started.rfind("Started: ", 0) == 0;
}

bool saysCut(const RecordHead &head)
{
    return head.outcome + '\n' == RunRecord::outcomeLine(RunRecord::cutOutcome);
}

// "Started: 2026-12-16 18:20:05 +0100" as the bench log writes a time: 2026-12-16T18:20:05+01:00.
std::string benchTime(const std::string &startedLine)
{
    const std::string time = startedLine.substr(sizeof "Started: " - 1);
    if (time.size() != 25 || time[10] != ' ' || time[19] != ' ')
        return {};
    return time.substr(0, 10) + 'T' + time.substr(11, 8) + time.substr(20, 3) + ':' + time.substr(23, 2);
}

runlog::BenchLine cutLine(const RecordHead &head, const std::string &text, const std::string &path)
{
    runlog::BenchLine line;
    line.started = benchTime(head.started);
    line.result = runlog::resultWords(runlog::Result::Cut);
    std::vector<std::string> words = RunRecord::commandWords(head.command.substr(sizeof "Command: " - 1));
    if (!words.empty())
        takeCommand(line, argvOf(words).data());
    // What the tool said before it died. The firmware's size and hash are not known: the file may
    // have changed since, and what reached the chip is unknown anyway.
    takeToolFacts(line, runlog::readToolFacts(std::string_view(text).substr(head.bodyAt)));
    takeTakenNote(std::string_view(text).substr(head.bodyAt), line);
    line.failure = "the console ended before the run did";
    line.cause = relay::protocol::causeWords(relay::protocol::Cause::Cut);
    line.record = path;
    return line;
}

// The record's line, if the record is unfinished and its console gone. False when the bench log
// did not take the line.
bool logIfCut(int folder, const std::string &name, const std::string &path, const std::string &benchLog, int giveUp,
              LineReport *lineReport)
{
    const int file = openat(folder, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0)
        return true;
    struct stat status;
    RecordHead head;
    bool logged = true;
    // Read before the lock is tried, so that finished records cost no lock; read again under it,
    // as another console may have logged the run in between.
    const auto headSaysCut = [&](const std::string &text) { return readHead(text, head) && saysCut(head); };
    // Only a head longer than the first read needs more.
    const auto firstLook = [&] {
        const std::string text = readUpTo(file, headRead);
        return readHead(text, head) || status.st_size <= off_t(headRead) ? text : readUpTo(file, mostRead);
    };
    if (fstat(file, &status) == 0 && runlog::notOurOwn(status, S_IFREG, name).empty() && headSaysCut(firstLook())
        && flock(file, LOCK_EX | LOCK_NB) == 0) {
        const std::string text = readUpTo(file, mostRead);
        if (headSaysCut(text)) {
            // The line first, then the mark: a console killed in between leaves a line twice
            // rather than a board without one.
            const runlog::BenchLine cut = cutLine(head, text, path);
            logged = runlog::appendToBenchLog(benchLog, cut, giveUp).problem.empty();
            // Before the mark, as the line: killed in between, the result reaches the line twice,
            // which its run id lets the line tell, rather than never.
            if (logged && lineReport)
                if (const std::string problem = lineReport->queueCut(cut); !problem.empty())
                    RunRecord::noteAfterEnd(path, "The result is not sent to the line: " + problem);
            const std::string line = RunRecord::outcomeLine(loggedCutOutcome);
            if (logged && pwrite(file, line.data(), line.size(), off_t(head.outcomeAt)) == ssize_t(line.size()))
                fsync(file);
        }
    }
    close(file);
    return logged;
}

} // namespace

void logCutRuns(const std::string &recordDirectory, const std::string &benchLogPath, int giveUp, LineReport *line)
{
    if (recordDirectory.empty() || benchLogPath.empty())
        return;
    const runlog::OwnFolder folder(recordDirectory, RunRecord::ownedLevels);
    if (folder.descriptor() < 0)
        return;
    for (const runlog::StoredRecord &record : runlog::recordsIn(folder.descriptor())) {
        const std::string path = recordDirectory + '/' + record.name;
        // A log that takes no line now takes none for the next record either.
        if (!logIfCut(folder.descriptor(), record.name, path, benchLogPath, giveUp, line))
            return;
    }
}

} // namespace relay
