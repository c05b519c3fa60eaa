#pragma once

#include "headandtail.h"
#include "linefold.h"

#include <cstddef>
#include <string>
#include <sys/types.h>
#include <vector>

namespace relay {

// A run written down as it happens, in a file of its own, so that how it ended is kept when no
// window is left to show it: the command, the first and the last part of the output, and the end.
// The output is kept as a terminal shows it: of a line rewritten after '\r', its last state. Its
// third line says how the run ended; until the end is written, it says that the run was cut,
// which is what it stays when the console is killed before the run's end. While a record is open,
// its console holds a lock on it (flock), which a later console takes for a sign of life.
class RunRecord
{
public:
    static constexpr std::size_t headBytes = 256 * 1024;
    static constexpr std::size_t tailBytes = 256 * 1024;
    // $XDG_STATE_HOME/quellart/runs, or ~/.local/state/quellart/runs without it.
    static std::string defaultDirectory();
    // The folders of a record's path that must be this user's alone (runlog::OwnFolder): the
    // records' and the state folder above it, which holds the bench log.
    static constexpr int ownedLevels = 2;
    // What the third line says until the end is written.
    static constexpr char cutOutcome[] = "cut: the console ended before the run did";
    // The third line, "Outcome: ...", at the width that the end writes over.
    static std::string outcomeLine(const std::string &outcome);
    // The words of the command on a record's first line, after "Command: ", as the record wrote them.
    static std::vector<std::string> commandWords(const std::string &line);

    RunRecord() = default;
    ~RunRecord();
    RunRecord(const RunRecord &) = delete;
    RunRecord &operator=(const RunRecord &) = delete;

    // A record is optional: when it cannot be created, path() stays empty, problem() says why, and
    // nothing is written. Opening one removes the records past their age, or past the size that all
    // records may take (runlog::recordLimits), and nothing but records.
    bool open(const std::string &directory, char *const argv[]);
    const std::string &path() const { return m_path; }
    // Why the record was not kept, or was cut short; empty while all is written.
    const std::string &problem() const { return m_problem; }

    void output(const char *data, std::size_t size);
    // A line of the console's own. After the end, it follows the end and reaches the disk at once.
    void note(const std::string &line);
    // Writes the kept tail and how the run ended, and makes sure they reach the disk: the verdict on
    // the third line, the detail on the last.
    void end(const std::string &verdict, const std::string &detail);
    // A line, as note() writes it, for a record whose object is gone: after its end.
    static void noteAfterEnd(const std::string &path, const std::string &line);

private:
    enum class Stage { NotOpen, Running, Ended };

    // Folded output through the head and the tail.
    void writeOutput(const std::string &folded);
    void write(const char *data, std::size_t size);
    void write(const std::string &text) { write(text.data(), text.size()); }
    void failed(int error);

    Stage m_stage = Stage::NotOpen;
    int m_file = -1;
    bool m_writable = false; // no write has failed
    off_t m_outcomeAt = -1;
    std::string m_path;
    std::string m_problem;
    runlog::LineFold m_fold;
    protocol::HeadAndTail m_output{headBytes, tailBytes};
};

} // namespace relay
