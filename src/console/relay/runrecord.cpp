#include "runrecord.h"

#include "benchlog.h"
#include "printableword.h"
#include "retention.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace relay {

namespace {

// The third line holds the outcome, padded to this width so that the end can write over it.
constexpr std::size_t outcomeWidth = 120;
constexpr char cutOutcome[] = "cut: the console ended before the run did";

std::string now(const char *format)
{
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    return std::string(text, std::strftime(text, sizeof text, format, &local));
}

// The command as a user would type it: words with blanks or quotes, and empty ones, in quotes.
std::string commandLine(char *const argv[])
{
    std::string line;
    for (char *const *word = argv; *word; ++word) {
        const std::string text = printableWord(*word);
        if (!line.empty())
            line += ' ';
        if (!text.empty() && text.find_first_of(" \"") == std::string::npos) {
            line += text;
            continue;
        }
        line += '"';
        for (char c : text)
            line += c == '"' ? std::string("\\\"") : std::string(1, c);
        line += '"';
    }
    return line;
}

std::string outcomeLine(const std::string &outcome)
{
    const std::string label = "Outcome: ";
    std::string line = label + outcome.substr(0, outcomeWidth);
    line.resize(label.size() + outcomeWidth, ' ');
    return line + '\n';
}

struct RecordFolder
{
    std::vector<runlog::StoredRecord> records;
    std::vector<std::string> names;
};

RecordFolder recordsIn(const std::string &directory)
{
    RecordFolder folder;
    DIR *listing = opendir(directory.c_str());
    if (!listing)
        return folder;
    while (const dirent *entry = readdir(listing)) {
        const std::string name = entry->d_name;
        struct stat status;
        if (!runlog::isRecordName(name) || fstatat(dirfd(listing), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        folder.records.push_back({name, status.st_mtime, status.st_size});
        folder.names.push_back(name);
    }
    closedir(listing);
    return folder;
}

} // namespace

std::string RunRecord::defaultDirectory()
{
    const std::string state = runlog::stateDirectory();
    return state.empty() ? std::string() : state + "/runs";
}

bool RunRecord::open(const std::string &directory, char *const argv[])
{
    if (directory.empty()) {
        m_problem = "there is no folder for records: neither XDG_STATE_HOME nor HOME is set";
        return false;
    }
    m_problem = runlog::makeDirectories(directory);
    if (!m_problem.empty())
        return false;
    // Two consoles that start together may pick the same number: the second takes the next.
    const RecordFolder folder = recordsIn(directory);
    unsigned long long number = runlog::nextRecordNumber(folder.names);
    const std::string started = now("%Y%m%d-%H%M%S");
    std::string path;
    for (int tries = 0;; ++tries, ++number) {
        path = directory + '/' + runlog::recordName(number, started);
        m_file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_file >= 0)
            break;
        if (errno != EEXIST || tries == 100) {
            m_problem = "cannot create a record in " + directory + ": " + std::strerror(errno);
            return false;
        }
    }
    m_path = path;
    m_writable = true;
    for (const std::string &name : runlog::recordsToRemove(folder.records, std::time(nullptr), path.substr(directory.size() + 1)))
        unlink((directory + '/' + name).c_str());
    const std::string head = "Command: " + commandLine(argv) + "\nStarted: " + now("%Y-%m-%d %H:%M:%S %z") + '\n';
    m_outcomeAt = off_t(head.size());
    write(head + outcomeLine(cutOutcome) + '\n');
    return true;
}

void RunRecord::output(const char *data, std::size_t size)
{
    if (m_file < 0)
        return;
    writeOutput(m_fold.add({data, size}));
}

void RunRecord::writeOutput(const std::string &folded)
{
    write(folded.data(), m_output.add(folded.data(), folded.size()));
}

void RunRecord::note(const std::string &line)
{
    // After the line the tool was writing, as it stands.
    writeOutput(m_fold.finish());
    write("\n[" + line + "]\n");
}

void RunRecord::end(const std::string &outcome)
{
    if (m_file < 0)
        return;
    writeOutput(m_fold.finish());
    if (m_output.leftOut() > 0)
        write("\n[... " + std::to_string(m_output.leftOut()) + " bytes of output left out ...]\n");
    for (const std::string &chunk : m_output.tail())
        write(chunk);
    m_output.clearTail();
    write("\n\nEnded: " + now("%Y-%m-%d %H:%M:%S %z") + ": " + outcome + '\n');
    if (m_writable && fsync(m_file) != 0)
        failed(errno);
    // Over the line that said the run was cut: blocks that are already there take it even on a
    // full disk, and then it says that the record is not whole.
    const std::string line = outcomeLine(m_problem.empty() ? outcome : outcome + "; the record was cut short");
    if (pwrite(m_file, line.data(), line.size(), m_outcomeAt) == ssize_t(line.size()))
        fsync(m_file);
    close(m_file);
    m_file = -1;
    m_writable = false;
}

void RunRecord::noteAfterEnd(const std::string &path, const std::string &line)
{
    if (path.empty())
        return;
    const int file = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (file < 0)
        return;
    const std::string text = "[" + line + "]\n";
    if (::write(file, text.data(), text.size()) == ssize_t(text.size()))
        fsync(file);
    close(file);
}

void RunRecord::write(const char *data, std::size_t size)
{
    while (m_writable && size > 0) {
        const ssize_t written = ::write(m_file, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            failed(written < 0 ? errno : EIO);
            return;
        }
        data += written;
        size -= std::size_t(written);
    }
}

void RunRecord::failed(int error)
{
    m_writable = false;
    if (m_problem.empty())
        m_problem = "writing " + m_path + " failed: " + std::strerror(error);
}

} // namespace relay
