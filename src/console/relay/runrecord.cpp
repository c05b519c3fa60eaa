#include "runrecord.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace relay {

namespace {

bool makeDirectories(const std::string &path)
{
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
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
        const std::string text = *word;
        if (!line.empty())
            line += ' ';
        if (!text.empty() && text.find_first_of(" \t\"") == std::string::npos) {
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

// Records are named by their start time, so the oldest sort first.
void removeOldRecords(const std::string &directory)
{
    DIR *folder = opendir(directory.c_str());
    if (!folder)
        return;
    std::vector<std::string> names;
    while (const dirent *entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".log") == 0)
            names.push_back(name);
    }
    closedir(folder);
    if (names.size() < RunRecord::recordsKept)
        return;
    std::sort(names.begin(), names.end());
    for (std::size_t i = 0; i + RunRecord::recordsKept <= names.size(); ++i)
        unlink((directory + '/' + names[i]).c_str());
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
    if (directory.empty() || !makeDirectories(directory))
        return false;
    removeOldRecords(directory);
    const std::string stem = directory + '/' + now("%Y%m%d-%H%M%S") + '-' + std::to_string(getpid());
    // A console that writes again within the same second numbers its next record.
    std::string path = stem + ".log";
    for (int run = 2; (m_file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)) < 0; ++run) {
        if (errno != EEXIST || run > 100)
            return false;
        path = stem + '-' + std::to_string(run) + ".log";
    }
    m_path = path;
    write("Command: " + commandLine(argv) + "\nStarted: " + now("%Y-%m-%d %H:%M:%S %z") + "\n\n");
    return true;
}

void RunRecord::output(const char *data, std::size_t size)
{
    if (m_file < 0)
        return;
    const std::size_t head = m_outputBytes < headBytes ? std::min<std::size_t>(size, headBytes - m_outputBytes) : 0;
    write(data, head);
    m_outputBytes += size;
    if (head == size)
        return;
    m_tail.emplace_back(data + head, size - head);
    m_tailSize += size - head;
    while (m_tailSize - m_tail.front().size() >= tailBytes) {
        m_leftOut += m_tail.front().size();
        m_tailSize -= m_tail.front().size();
        m_tail.pop_front();
    }
}

void RunRecord::note(const std::string &line)
{
    write("\n[" + line + "]\n");
}

void RunRecord::end(const std::string &outcome)
{
    if (m_file < 0)
        return;
    if (m_leftOut > 0)
        write("\n[... " + std::to_string(m_leftOut) + " bytes of output left out ...]\n");
    for (const std::string &chunk : m_tail)
        write(chunk);
    m_tail.clear();
    write("\n\nEnded: " + now("%Y-%m-%d %H:%M:%S %z") + ": " + outcome + '\n');
    fsync(m_file);
    close(m_file);
    m_file = -1;
}

void RunRecord::write(const char *data, std::size_t size)
{
    while (m_file >= 0 && size > 0) {
        const ssize_t written = ::write(m_file, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        size -= std::size_t(written);
    }
}

} // namespace relay
