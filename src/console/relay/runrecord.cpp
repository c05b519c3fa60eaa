#include "runrecord.h"

#include "benchlog.h"
#include "ownfolder.h"
#include "printableword.h"
#include "retention.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace relay {

namespace {

// The third line holds the outcome, padded to this width so that the end can write over it.
constexpr std::size_t outcomeWidth = 120;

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
        const std::string text = protocol::printableWord(*word);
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

} // namespace

std::string RunRecord::outcomeLine(const std::string &outcome)
{
    const std::string label = "Outcome: ";
    std::string line = label + outcome.substr(0, outcomeWidth);
    line.resize(label.size() + outcomeWidth, ' ');
    return line + '\n';
}

std::vector<std::string> RunRecord::commandWords(const std::string &line)
{
    std::vector<std::string> words;
    for (std::size_t at = 0; at < line.size();) {
        if (line[at] == ' ') {
            ++at;
            continue;
        }
        std::string word;
        if (line[at] != '"') {
            const std::size_t end = std::min(line.find(' ', at), line.size());
            word = line.substr(at, end - at);
            at = end;
        } else {
            for (++at; at < line.size() && line[at] != '"'; ++at) {
                if (line.compare(at, 2, "\\\"") == 0)
                    ++at;
                word += line[at];
            }
            ++at;
        }
        words.push_back(word);
    }
    return words;
}

RunRecord::~RunRecord()
{
    if (m_file >= 0)
        close(m_file);
}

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
    const runlog::OwnFolder folder(directory, ownedLevels);
    if (folder.descriptor() < 0) {
        m_problem = folder.problem();
        return false;
    }
    // Two consoles that start together may pick the same number: the second takes the next.
    const std::vector<runlog::StoredRecord> records = runlog::recordsIn(folder.descriptor());
    std::vector<std::string> names;
    for (const runlog::StoredRecord &record : records)
        names.push_back(record.name);
    unsigned long long number = runlog::nextRecordNumber(names);
    const std::string started = now("%Y%m%d-%H%M%S");
    std::string name;
    for (int tries = 0;; ++tries, ++number) {
        name = runlog::recordName(number, started);
        m_file = openat(folder.descriptor(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_file >= 0)
            break;
        if (errno != EEXIST || tries == 100) {
            m_problem = "cannot create a record in " + directory + ": " + std::strerror(errno);
            return false;
        }
    }
    // Taken before the record says anything, so that no later console ever finds it cut and
    // unlocked while this one lives. Nobody else can hold the lock of a file this new.
    flock(m_file, LOCK_EX | LOCK_NB);
    m_path = directory + '/' + name;
    m_stage = Stage::Running;
    m_writable = true;
    for (const std::string &old : runlog::recordsToRemove(records, std::time(nullptr), name))
        unlinkat(folder.descriptor(), old.c_str(), 0);
    const std::string head = "Command: " + commandLine(argv) + "\nStarted: " + now("%Y-%m-%d %H:%M:%S %z") + '\n';
    m_outcomeAt = off_t(head.size());
    write(head + outcomeLine(cutOutcome) + '\n');
    return true;
}

void RunRecord::output(const char *data, std::size_t size)
{
    if (m_stage != Stage::Running)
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
    if (m_stage == Stage::Ended && m_writable && fsync(m_file) != 0)
        failed(errno);
}

void RunRecord::end(const std::string &verdict, const std::string &detail)
{
    if (m_stage != Stage::Running)
        return;
    writeOutput(m_fold.finish());
    if (m_output.leftOut() > 0)
        write("\n[... " + std::to_string(m_output.leftOut()) + " bytes of output left out ...]\n");
    for (const std::string &chunk : m_output.tail())
        write(chunk);
    m_output.clearTail();
    write("\n\nEnded: " + now("%Y-%m-%d %H:%M:%S %z") + ": " + detail + '\n');
    if (m_writable && fsync(m_file) != 0)
        failed(errno);
    // Over the line that said the run was cut: blocks that are already there take it even on a
    // full disk, and then it says that the record is not whole.
    const std::string line = outcomeLine(m_problem.empty() ? verdict : verdict + "; the record was cut short");
    if (pwrite(m_file, line.data(), line.size(), m_outcomeAt) == ssize_t(line.size()))
        fsync(m_file);
    m_stage = Stage::Ended;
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
