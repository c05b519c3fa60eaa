#include "benchlog.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <iterator>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace runlog {

namespace {

constexpr char lineEnd[] = "\r\n";

std::string number(const std::optional<long long> &value)
{
    return value ? std::to_string(*value) : std::string();
}

// "26.41": without the locale, which may write a decimal comma into a comma-separated line.
std::string seconds(const std::optional<long long> &centiseconds)
{
    if (!centiseconds)
        return {};
    const long long hundredths = *centiseconds % 100;
    return std::to_string(*centiseconds / 100) + (hundredths < 10 ? ".0" : ".") + std::to_string(hundredths);
}

double monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

std::string failedTo(const char *what, const std::string &path)
{
    return std::string("cannot ") + what + " the bench log " + path + ": " + std::strerror(errno);
}

} // namespace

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

std::string makeDirectories(const std::string &path)
{
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return "cannot make the folder " + part + ": " + std::strerror(errno);
        if (slash == std::string::npos)
            return {};
    }
}

std::string csvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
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
                       "firmware,firmware bytes,firmware SHA-256,bytes written,bytes verified,failure,record")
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
                                  line.record};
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

Appended appendToBenchLog(const std::string &path, const BenchLine &line)
{
    if (path.empty())
        return {"there is no folder for the bench log: neither XDG_STATE_HOME nor HOME is set"};
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        if (std::string problem = makeDirectories(path.substr(0, slash)); !problem.empty())
            return {problem};
    }
    // O_NONBLOCK: a named pipe in its place is refused at once instead of waited on.
    const int log = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (log < 0)
        return {failedTo("open", path)};
    Appended appended;
    const double waitFrom = monotonicMs();
    int locked;
    do
        locked = flock(log, LOCK_EX);
    while (locked != 0 && errno == EINTR);
    appended.lockWaitMs = monotonicMs() - waitFrom;
    struct stat status;
    if (locked != 0 || fstat(log, &status) != 0) {
        appended.problem = failedTo("lock", path);
        close(log);
        return appended;
    }
    if (!S_ISREG(status.st_mode)) {
        close(log);
        return {"the bench log " + path + " is not a regular file"};
    }
    const std::string text = (status.st_size == 0 ? benchLogHeader() : std::string()) + benchLogLine(line);
    ssize_t written;
    do
        written = write(log, text.data(), text.size());
    while (written < 0 && errno == EINTR);
    if (written < 0)
        appended.problem = failedTo("write to", path);
    else if (std::size_t(written) != text.size()) {
        // A full disk takes part of the line: cut back to where the log ended, so that no half line
        // stays for the next console to append after.
        const bool cutBack = ftruncate(log, status.st_size) == 0;
        appended.problem = "the bench log " + path + " is full: "
            + (cutBack ? "the line was not kept" : "a part of the line was kept");
    }
    close(log);
    return appended;
}

} // namespace runlog
