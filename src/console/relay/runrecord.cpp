#include "runrecord.h"

#include "printableword.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace relay {

namespace {

// Records are named "run-000000042-20261216-152134.log": a number that counts the runs, then the
// start time for people. Their order is the number's; a clock that was once ahead must not make
// the latest record look old.
constexpr char recordPrefix[] = "run-";
constexpr std::size_t recordNumberDigits = 9;
constexpr char recordSuffix[] = ".log";

// The third line holds the outcome, padded to this width so that the end can write over it.
constexpr std::size_t outcomeWidth = 120;
constexpr char cutOutcome[] = "cut: the console ended before the run did";

bool endsWith(const std::string &text, const std::string &end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The part of the path that could not be made, with why; empty when the whole path is there.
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

// A record's place in the order of runs: records named by their start time alone, as earlier
// versions named them, come before every numbered one.
struct RecordOrder
{
    bool numbered = false;
    unsigned long long number = 0;
    std::string name;

    bool operator<(const RecordOrder &other) const
    {
        return std::tie(numbered, number, name) < std::tie(other.numbered, other.number, other.name);
    }
};

RecordOrder recordOrder(const std::string &name)
{
    const std::size_t prefixLength = sizeof recordPrefix - 1;
    RecordOrder order{false, 0, name};
    if (name.compare(0, prefixLength, recordPrefix) != 0)
        return order;
    std::size_t end = prefixLength;
    for (; end < name.size() && name[end] >= '0' && name[end] <= '9'; ++end)
        order.number = order.number * 10 + unsigned(name[end] - '0');
    order.numbered = end - prefixLength >= recordNumberDigits;
    return order;
}

// Removes the oldest records so that, with the one about to be made, recordsKept remain. Returns
// the number for the next record.
unsigned long long removeOldRecords(const std::string &directory)
{
    DIR *folder = opendir(directory.c_str());
    if (!folder)
        return 1;
    std::vector<RecordOrder> records;
    while (const dirent *entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.size() > sizeof recordSuffix - 1 && endsWith(name, recordSuffix))
            records.push_back(recordOrder(name));
    }
    closedir(folder);
    std::sort(records.begin(), records.end());
    const unsigned long long next = records.empty() || !records.back().numbered ? 1 : records.back().number + 1;
    for (std::size_t i = 0; i + RunRecord::recordsKept <= records.size(); ++i)
        unlink((directory + '/' + records[i].name).c_str());
    return next;
}

std::string recordName(unsigned long long number, const std::string &started)
{
    std::string digits = std::to_string(number);
    if (digits.size() < recordNumberDigits)
        digits.insert(0, recordNumberDigits - digits.size(), '0');
    return recordPrefix + digits + '-' + started + recordSuffix;
}

} // namespace

std::string RunRecord::defaultDirectory()
{
    const char *state = std::getenv("XDG_STATE_HOME");
    const char *home = std::getenv("HOME");
    std::string base;
    if (state && *state == '/')
        base = state;
    else if (home && *home)
        base = std::string(home) + "/.local/state";
    else
        return {};
    return base + "/quellart/runs";
}

bool RunRecord::open(const std::string &directory, char *const argv[])
{
    if (directory.empty()) {
        m_problem = "there is no folder for records: neither XDG_STATE_HOME nor HOME is set";
        return false;
    }
    m_problem = makeDirectories(directory);
    if (!m_problem.empty())
        return false;
    // Two consoles that start together may pick the same number: the second takes the next.
    unsigned long long number = removeOldRecords(directory);
    const std::string started = now("%Y%m%d-%H%M%S");
    std::string path;
    for (int tries = 0;; ++tries, ++number) {
        path = directory + '/' + recordName(number, started);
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
    const std::string head = "Command: " + commandLine(argv) + "\nStarted: " + now("%Y-%m-%d %H:%M:%S %z") + '\n';
    m_outcomeAt = off_t(head.size());
    write(head + outcomeLine(cutOutcome) + '\n');
    return true;
}

void RunRecord::output(const char *data, std::size_t size)
{
    if (m_file < 0)
        return;
    write(data, m_output.add(data, size));
}

void RunRecord::note(const std::string &line)
{
    write("\n[" + line + "]\n");
}

void RunRecord::end(const std::string &outcome)
{
    if (m_file < 0)
        return;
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
