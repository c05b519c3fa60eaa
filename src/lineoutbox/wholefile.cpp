/*
 * Replaces files whole by writing a temporary one and renaming it, reads back files that belong to
 * this user, and lists a folder's entries. The calls work relative to an open folder descriptor,
 * so they stay with that folder even when its path is moved or replaced. A failed write is
 * reported as text with errno's reason, a failed read as nullopt, and a folder that cannot be
 * opened as an empty list.
 */
#include "wholefile.h"

#include "ownfolder.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lineoutbox {

namespace {

bool writeAll(int file, std::string_view text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        // write may take only part of the text: when 4096 of 10000 bytes go out, done is 4096 and
        // the next turn offers the other 5904.
        const ssize_t written = write(file, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write of 0 bytes sets no errno, so one is put in place for failed() to report.
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        done += std::size_t(written);
    }
    return true;
}

std::string failed(const char *what, const std::string &name)
{
    return std::string("cannot ") + what + ' ' + name + ": " + std::strerror(errno);
}

} // namespace

std::string writeWholeFile(int folder, const std::string &temporaryName, const std::string &finalName,
                           std::string_view text, bool exclusive, bool synced)
{
    // A leftover under the temporary name would make the O_EXCL open below fail.
    if (!exclusive)
        unlinkat(folder, temporaryName.c_str(), 0);
    const int file = openat(folder, temporaryName.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
    if (file < 0)
        return failed("make", temporaryName);
    std::string problem;
    // The text of a problem is built before close and unlinkat run, as either may change errno.
    if (!writeAll(file, text))
        problem = failed("write", temporaryName);
    else if (synced && fsync(file) != 0)
        problem = failed("sync", temporaryName);
    close(file);
    if (problem.empty() && renameat(folder, temporaryName.c_str(), folder, finalName.c_str()) != 0)
        problem = failed("rename to", finalName);
    if (!problem.empty()) {
        unlinkat(folder, temporaryName.c_str(), 0);
        return problem;
    }
    // Makes the rename itself last through a crash. Readers already see the new file by now, and a
    // failure here does not take it back.
    if (synced && fsync(folder) != 0)
        return failed("sync the folder of", finalName);
    return {};
}

std::optional<std::string> readOwnFile(int folder, const std::string &name)
{
    // O_NONBLOCK: a named pipe in its place is refused at once instead of waited on.
    const int file = openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0)
        return std::nullopt;
    struct stat status = {};
    std::optional<std::string> text;
    // Checked on the open descriptor, not the name, so the file that was checked is the one that
    // is read.
    if (fstat(file, &status) == 0 && runlog::ownership(status, S_IFREG, geteuid()) == runlog::Ownership::Ours) {
        text.emplace();
        char buffer[65536];
        for (;;) {
            const ssize_t got = read(file, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            // An error midway discards what was gathered, so part of a file is never returned; an
            // empty file gives an empty string, not nullopt.
            if (got < 0)
                text.reset();
            if (got <= 0)
                break;
            text->append(buffer, std::size_t(got));
        }
    }
    close(file);
    return text;
}

std::vector<std::string> entryNames(int folder, bool (*accept)(std::string_view name))
{
    std::vector<std::string> names;
    // Opening "." gives a descriptor with a read position of its own: closedir closes that one,
    // and the caller's folder stays open and unmoved.
    const int listed = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *entries = listed < 0 ? nullptr : fdopendir(listed);
    if (!entries) {
        if (listed >= 0)
            close(listed);
        return names;
    }
    while (const dirent *entry = readdir(entries)) {
        if (accept(entry->d_name))
            names.emplace_back(entry->d_name);
    }
    closedir(entries);
    return names;
}

} // namespace lineoutbox
