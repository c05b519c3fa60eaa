/*
 * Records a station's serial numbers as events in an append-only text file and picks the next
 * number from it. take, settle and states all go through update, which locks the file, reads it
 * whole, lets a callback decide on a line from the parsed states, and appends that line before the
 * lock goes. Reading and deciding under one lock keeps two processes that use this class from
 * taking the same number. A take is meant to be followed by a settle with the outcome.
 */
#include "serialledger.h"

#include "benchlog.h"
#include "monotonicms.h"
#include "ownfolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace serialnumber {

namespace {

constexpr int lockRetryMs = 10;
// A ledger this size holds millions of events; a file larger than that is not one.
constexpr off_t mostBytes = 256 * 1024 * 1024;

std::string failedTo(const char *what, const std::string &path)
{
    return std::string("cannot ") + what + " the serial numbers' ledger " + path + ": " + std::strerror(errno);
}

bool writeAll(int fd, const std::string &text)
{
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += std::size_t(written);
    }
    return true;
}

// A port's name as one word of the ledger's line.
std::string oneWord(std::string text)
{
    // Spaces and control characters would split the entry into more words or lines: "port 3" is
    // written port_3. The cast keeps bytes above 0x7f from counting as negative and being
    // replaced.
    for (char &c : text)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f)
            c = '_';
    return text.empty() ? std::string("-") : text;
}

} // namespace

std::string SerialLedger::pathFor(const std::string &stateFolder, const std::string &station)
{
    return stateFolder + "/serials-" + station + ".ledger";
}

SerialLedger::SerialLedger(std::string path)
    : m_path(std::move(path))
{
}

// Replays the events from the top, a later one overwriting its number's earlier state: taken 7
// followed by returned 7 leaves 7 Returned. Lines with an unknown verb or a malformed number are
// skipped, and words after the number are ignored.
std::map<std::uint64_t, SerialLedger::State> readLedger(const std::string &text)
{
    std::map<std::uint64_t, SerialLedger::State> states;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        // A line cut short by a crash has no end: it is not an event.
        if (end == text.size())
            break;
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const std::size_t space = line.find(' ');
        if (space == std::string::npos)
            continue;
        const std::string verb = line.substr(0, space);
        const std::size_t numberEnd = std::min(line.find(' ', space + 1), line.size());
        const std::string digits = line.substr(space + 1, numberEnd - space - 1);
        // strtoull would accept a sign or leading spaces, so they are ruled out first.
        if (digits.empty() || digits.size() > 20 || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // strtoull does not clear errno on success, and 20 digits can still exceed 64 bits.
        errno = 0;
        const unsigned long long number = std::strtoull(digits.c_str(), nullptr, 10);
        if (errno == ERANGE)
            continue;
        if (verb == "taken")
            states[number] = SerialLedger::State::Taken;
        else if (verb == "spent")
            states[number] = SerialLedger::State::Spent;
        else if (verb == "returned")
            states[number] = SerialLedger::State::Returned;
    }
    return states;
}

// Prefers the smallest returned number, then the one a step above the highest in use. With first
// 100, step 5 and 100 Spent, 105 Returned, 110 Taken it gives 105; once 105 is spent, 115. Empty
// when the range has no step left.
std::optional<std::uint64_t> nextNumber(const Numbering &numbering,
                                        const std::map<std::uint64_t, SerialLedger::State> &states)
{
    // The ledger may hold numbers off this numbering's steps, a scanned one for example, and they
    // do not count. The range is tested first, so the subtraction cannot wrap.
    const auto onStep = [&](std::uint64_t number) {
        return number >= numbering.first && number <= numbering.last && (number - numbering.first) % numbering.step == 0;
    };
    std::optional<std::uint64_t> highest;
    for (const auto &[number, state] : states) {
        if (!onStep(number))
            continue;
        if (state == SerialLedger::State::Returned)
            return number; // the map is in order: the smallest returned
        highest = number;
    }
    if (!highest)
        return numbering.first;
    // Compared by subtraction, since highest + step could wrap near 2^64. With last 112, highest
    // 110 and step 5, the remaining 2 is too little.
    if (numbering.last - *highest < numbering.step)
        return std::nullopt;
    return *highest + numbering.step;
}

std::string scannedNumberProblem(const Numbering &numbering,
                                 const std::map<std::uint64_t, SerialLedger::State> &states, std::uint64_t number)
{
    const std::string text = numberText(numbering.format, number);
    if (number < numbering.first || number > numbering.last)
        return "the number " + text + " is outside this station's range, " + numberText(numbering.format, numbering.first)
            + " to " + numberText(numbering.format, numbering.last);
    // Taken counts as used too, so a number whose outcome was never settled is refused.
    if (const auto found = states.find(number); found != states.end() && found->second != SerialLedger::State::Returned)
        return "the number " + text + " has already been written at this station";
    return {};
}

// Runs change under the exclusive lock. change gets the parsed states and either sets problem or
// returns the line to append; an empty line writes nothing. giveUp is a descriptor whose readiness
// ends the wait for the lock. Returns why it failed, empty on success.
template<typename Change>
std::string SerialLedger::update(int giveUp, Change change)
{
    const std::size_t slash = m_path.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return "the serial numbers' ledger " + m_path + " is not in a folder of its own";
    const runlog::OwnFolder folder(m_path.substr(0, slash), 1);
    if (folder.descriptor() < 0)
        return folder.problem();
    const char *name = m_path.c_str() + slash + 1;
    // Opened relative to the folder's descriptor, so the folder's path is not looked up a second
    // time. O_APPEND puts each write at the file's current end.
    const int ledger = openat(folder.descriptor(), name,
                              O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (ledger < 0)
        return failedTo("open", m_path);
    std::string problem;
    struct stat status = {};
    if (fstat(ledger, &status) != 0)
        problem = failedTo("look at", m_path);
    else
        problem = runlog::notOurOwn(status, S_IFREG, "the serial numbers' ledger " + m_path);
    const long long deadline = runlog::monotonicMs() + lockWaitMs;
    // The lock is tried without blocking, so that the wait can end at the deadline or through
    // giveUp; a problem set inside ends the loop.
    while (problem.empty() && flock(ledger, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            problem = failedTo("lock", m_path);
        else if (runlog::monotonicMs() >= deadline)
            problem = "another program held the serial numbers' ledger " + m_path + " locked for "
                + std::to_string(lockWaitMs / 1000) + " s";
        // poll doubles as the pause between attempts. It ignores a negative descriptor, so with -1
        // it only sleeps for lockRetryMs.
        pollfd woken{giveUp, POLLIN, 0};
        if (problem.empty() && poll(&woken, 1, lockRetryMs) > 0 && woken.revents)
            problem = "the console was asked to end while another program held the serial numbers' ledger locked";
    }
    std::string text;
    // The size is taken again under the lock, as another program may have appended while this one
    // waited.
    if (problem.empty() && fstat(ledger, &status) != 0)
        problem = failedTo("look at", m_path);
    else if (problem.empty() && status.st_size > mostBytes)
        problem = "the serial numbers' ledger " + m_path + " is too large to be one";
    if (problem.empty()) {
        text.resize(std::size_t(status.st_size));
        std::size_t got = 0;
        for (ssize_t n; got < text.size() && (n = pread(ledger, text.data() + got, text.size() - got, off_t(got))) > 0;)
            got += std::size_t(n);
        text.resize(got);
        // A line cut short by a crash is ended, so that the next event starts a line of its own.
        std::string line = change(readLedger(text), problem);
        if (problem.empty() && !line.empty()) {
            if (!text.empty() && text.back() != '\n')
                line.insert(0, 1, '\n');
            if (!writeAll(ledger, line) || fsync(ledger) != 0)
                problem = failedTo("write to", m_path);
            // A new file's name is on the disk only once its folder is.
            else if (status.st_size == 0 && fsync(folder.descriptor()) != 0)
                problem = failedTo("keep", m_path);
        }
    }
    close(ledger); // lets the lock go
    return problem;
}

// The number is on record as taken before the caller gets it, so a crash afterwards leaves it
// Taken and it is not handed out again.
SerialLedger::Take SerialLedger::take(const Numbering &numbering, std::optional<std::uint64_t> scanned,
                                      const std::string &port, int giveUp)
{
    Take taken;
    taken.problem = update(giveUp, [&](const std::map<std::uint64_t, State> &states, std::string &problem) {
        std::optional<std::uint64_t> number = scanned;
        if (scanned) {
            problem = scannedNumberProblem(numbering, states, *scanned);
        } else if (!(number = nextNumber(numbering, states))) {
            problem = "every number of this station's range, " + std::to_string(numbering.first) + " to "
                + std::to_string(numbering.last) + ", has been given";
        }
        if (!problem.empty())
            return std::string();
        taken.number = number;
        return "taken " + std::to_string(*number) + ' ' + runlog::isoLocalTime() + ' ' + oneWord(port) + '\n';
    });
    // The callback may have set the number before the append failed; without a confirmed record it
    // must not go out.
    if (!taken.problem.empty())
        taken.number.reset();
    return taken;
}

// Does not look at the states, so the caller must pass a number it got from take. A returned
// number can be given again, a spent one cannot.
std::string SerialLedger::settle(std::uint64_t number, bool written, int giveUp)
{
    return update(giveUp, [&](const std::map<std::uint64_t, State> &, std::string &) {
        return std::string(written ? "spent " : "returned ") + std::to_string(number) + '\n';
    });
}

// The empty line means no event is appended, though update still takes the lock and creates a
// missing file. With -1 only the deadline limits the wait. On failure the map is empty and
// m_problem holds the reason.
std::map<std::uint64_t, SerialLedger::State> SerialLedger::states()
{
    std::map<std::uint64_t, State> read;
    m_problem = update(-1, [&](const std::map<std::uint64_t, State> &states, std::string &) {
        read = states;
        return std::string();
    });
    return read;
}

} // namespace serialnumber
