#include "benchlog.h"

#include "monotonicms.h"
#include "ownfolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <iterator>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace runlog {

namespace {

constexpr char lineEnd[] = "\r\n";
// How often a held lock is tried again.
constexpr int lockRetryMs = 10;

std::string number(const std::optional<long long> &value)
{
    return value ? std::to_string(*value) : std::string();
}

std::string failedTo(const char *what, const std::string &path)
{
    return std::string("cannot ") + what + " the bench log " + path + ": " + std::strerror(errno);
}

// Locks the log, for benchLogLockWaitMs at most; empty when it is locked, else why not.
std::string lockLog(int log, const std::string &path, int giveUp)
{
    const double deadline = monotonicMs<double>() + benchLogLockWaitMs;
    while (flock(log, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return failedTo("lock", path);
        if (monotonicMs<double>() >= deadline)
            return "another program held the bench log " + path + " locked for "
                + std::to_string(benchLogLockWaitMs / 1000) + " s";
        // A short sleep between tries, cut short when the console is asked to end.
        pollfd woken{giveUp, POLLIN, 0};
        if (poll(&woken, 1, lockRetryMs) > 0 && woken.revents)
            return "the console was asked to end while another program held the bench log " + path + " locked";
    }
    return {};
}

Appended lockAndWrite(int log, const std::string &path, const BenchLine &line, int giveUp)
{
    Appended appended;
    struct stat status;
    if (fstat(log, &status) != 0)
        return {failedTo("look at", path)};
    // Checked before the lock is waited for: a file of someone else's may be held locked for ever.
    if (std::string problem = notOurOwn(status, S_IFREG, "the bench log " + path); !problem.empty())
        return {problem};
    const double waitFrom = monotonicMs<double>();
    appended.problem = lockLog(log, path, giveUp);
    appended.lockWaitMs = monotonicMs<double>() - waitFrom;
    if (!appended.problem.empty())
        return appended;
    if (fstat(log, &status) != 0)
        return {failedTo("look at", path), appended.lockWaitMs};
    const std::string text = (status.st_size == 0 ? benchLogHeader() : std::string()) + benchLogLine(line);
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = write(log, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            break;
        }
        done += std::size_t(written);
    }
    if (done == text.size())
        return appended;
    // A full disk or a file-size limit: the reason is the errno of the write that took nothing.
    // What part of the line went in is cut back, so that no half line stays for the next console
    // to append after.
    appended.problem = failedTo("write to", path);
    if (done > 0 && ftruncate(log, status.st_size) != 0)
        appended.problem += "; a part of the line was kept";
    return appended;
}

} // namespace

std::string isoLocalTime()
{
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    std::string time(text, std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local));
    // strftime writes the zone as +0100.
    if (time.size() > 2)
        time.insert(time.size() - 2, 1, ':');
    return time;
}

std::string seconds(const std::optional<long long> &centiseconds)
{
    if (!centiseconds)
        return {};
    const long long hundredths = *centiseconds % 100;
    return std::to_string(*centiseconds / 100) + (hundredths < 10 ? ".0" : ".") + std::to_string(hundredths);
}

std::string stateDirectory()
{
    const char *state = std::getenv("XDG_STATE_HOME");
    const char *home = std::getenv("HOME");
    if (state && *state == '/')
        return std::string(state) + "/quellart";
    if (home && *home)
        return std::string(home) + "/.local/state/quellart";
    return {};
}

std::string csvField(std::string_view text)
{
    // OWASP's rule against CSV injection: such a cell is read as text, never run as a formula.
    const bool formula = !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
    if (!formula && text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = formula ? "\"'" : "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string benchLogHeader()
{
    return std::string("started,seconds,result,port,adapter location,adapter serial number,device ID,device,"
                       "firmware,firmware bytes,firmware SHA-256,bytes written,bytes verified,failure,cause,record,"
                       "serial number,serial number state,written SHA-256")
        + lineEnd;
}

std::string benchLogLine(const BenchLine &line)
{
    const std::string fields[] = {line.started,
                                  seconds(line.centiseconds),
                                  line.result,
                                  line.port,
                                  line.adapterLocation,
                                  line.adapterSerial,
                                  line.deviceId,
                                  line.deviceName,
                                  line.firmware,
                                  number(line.firmwareBytes),
                                  line.firmwareSha256,
                                  number(line.bytesWritten),
                                  number(line.bytesVerified),
                                  line.failure,
                                  line.cause,
                                  line.record,
                                  line.serial,
                                  line.serialState,
                                  line.writtenSha256};
    std::string text = csvField(fields[0]);
    for (std::size_t i = 1; i < std::size(fields); ++i)
        text += ',' + csvField(fields[i]);
    return text + lineEnd;
}

std::string benchLogPath()
{
    const std::string state = stateDirectory();
    return state.empty() ? std::string() : state + "/bench.csv";
}

Appended appendToBenchLog(const std::string &path, const BenchLine &line, int giveUp)
{
    if (path.empty())
        return {"there is no folder for the bench log: neither XDG_STATE_HOME nor HOME is set"};
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return {"the bench log " + path + " is not in a folder of its own"};
    const OwnFolder folder(path.substr(0, slash), 1);
    if (folder.descriptor() < 0)
        return {folder.problem()};
    // O_NONBLOCK: a named pipe in its place is refused at once instead of waited on.
    const int log = openat(folder.descriptor(), path.c_str() + slash + 1,
                           O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (log < 0)
        return {failedTo("open", path)};
    Appended appended = lockAndWrite(log, path, line, giveUp);
    close(log);
    return appended;
}

} // namespace runlog
