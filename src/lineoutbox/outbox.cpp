/*
 * Keeps unsent results as files in one folder and learns everything from their names, with no
 * index or count in memory. put() writes under a temporary name and ends on a result name. list()
 * filters and sorts the result names, and bytes() and holds() build on it, so they see what other
 * processes changed since the last call. read() and remove() accept only result names, and
 * removeLeftovers() only temporary ones. When the folder cannot be used, the readers act as if it
 * were empty, while put() returns the reason.
 */
#include "outbox.h"

#include "runid.h"
#include "wholefile.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lineoutbox {

namespace {

constexpr std::string_view resultSuffix = ".json";
constexpr std::string_view temporaryPrefix = ".put-";
constexpr std::size_t timeDigits = 20;
constexpr std::size_t runIdLength = 36;

bool isTemporaryName(std::string_view name)
{
    return name.size() == temporaryPrefix.size() + runIdLength && name.substr(0, temporaryPrefix.size()) == temporaryPrefix
        && isRunId(name.substr(temporaryPrefix.size()));
}

std::string nowName(std::string_view runId)
{
    timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    char digits[timeDigits + 1];
    // Zero padding makes the text order of the names their number order: unpadded, 10 would sort
    // before 9. The largest 64-bit value has 20 digits, so the buffer always has room for the
    // number and its end.
    std::snprintf(digits, sizeof digits, "%020llu",
                  static_cast<unsigned long long>(now.tv_sec) * 1000000000ULL + static_cast<unsigned long long>(now.tv_nsec));
    return std::string(digits) + '-' + std::string(runId) + std::string(resultSuffix);
}

constexpr std::uint64_t capacityBytes = relay::protocol::outboxCapacityBytes;

std::string mebibytes(std::uint64_t bytes)
{
    // The shift rounds down: 1572864 bytes, one and a half MiB, reads as 1 MiB.
    return std::to_string(bytes >> 20) + " MiB";
}

} // namespace

std::string outboxPath(const std::string &stateDirectory)
{
    return stateDirectory + "/outbox";
}

Outbox::Outbox(const std::string &path)
    : m_folder(path, 2)
{
}

bool Outbox::isResultName(std::string_view name)
{
    // 20 digits, a dash, 36 characters of run id and 5 of suffix make 62. Checking this first
    // keeps the fixed offsets below inside the name.
    if (name.size() != timeDigits + 1 + runIdLength + resultSuffix.size())
        return false;
    const bool digits = std::all_of(name.begin(), name.begin() + timeDigits, [](char c) { return c >= '0' && c <= '9'; });
    return digits && name[timeDigits] == '-' && isRunId(name.substr(timeDigits + 1, runIdLength))
        && name.substr(timeDigits + 1 + runIdLength) == resultSuffix;
}

std::string_view Outbox::runIdOf(std::string_view resultName)
{
    // The name must have passed isResultName(): substr throws on one shorter than 21 characters.
    return resultName.substr(timeDigits + 1, runIdLength);
}

Put Outbox::put(std::string_view runId, std::string_view message)
{
    if (descriptor() < 0)
        return {{}, problem()};
    // Checked before the id becomes part of two file names, so that no slash or other stray
    // character reaches a path.
    if (!isRunId(runId))
        return {{}, "the run id " + std::string(runId) + " is not one"};
    const std::uint64_t held = bytes();
    // The new message counts too, and a put that fills the outbox exactly to its capacity is still
    // accepted.
    if (held + message.size() > capacityBytes)
        return {{}, "the outbox is full: it holds " + mebibytes(held) + " of results not yet sent, and takes no more than "
                        + mebibytes(capacityBytes)};
    Put put;
    put.name = nowName(runId);
    put.problem = writeWholeFile(descriptor(), std::string(temporaryPrefix) + std::string(runId), put.name, message, true);
    if (!put.problem.empty())
        put.name.clear();
    return put;
}

std::vector<std::string> Outbox::list() const
{
    if (descriptor() < 0)
        return {};
    std::vector<std::string> names = entryNames(descriptor(), isResultName);
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> Outbox::read(const std::string &name) const
{
    if (descriptor() < 0 || !isResultName(name))
        return std::nullopt;
    return readOwnFile(descriptor(), name);
}

bool Outbox::remove(const std::string &name)
{
    return descriptor() >= 0 && isResultName(name) && unlinkat(descriptor(), name.c_str(), 0) == 0;
}

std::uint64_t Outbox::bytes() const
{
    std::uint64_t total = 0;
    for (const std::string &name : list()) {
        struct stat status = {};
        // A result removed since list() read the folder fails here and counts as nothing.
        if (fstatat(descriptor(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode))
            total += std::uint64_t(status.st_size);
    }
    return total;
}

bool Outbox::holds(std::string_view runId) const
{
    const std::vector<std::string> names = list();
    return std::any_of(names.begin(), names.end(), [&](const std::string &name) { return runIdOf(name) == runId; });
}

void Outbox::removeLeftovers()
{
    if (descriptor() < 0)
        return;
    const time_t now = time(nullptr);
    for (const std::string &name : entryNames(descriptor(), isTemporaryName)) {
        struct stat status = {};
        // A file aged exactly 60 seconds stays and one of 61 goes; a modification time in the
        // future gives a negative age and stays too.
        if (fstatat(descriptor(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && now - status.st_mtime > leftoverAgeSeconds)
            unlinkat(descriptor(), name.c_str(), 0);
    }
}

} // namespace lineoutbox
