#pragma once

#include "benchlog.h"
#include "boardnumber.h"
#include "runend.h"
#include "runfirmware.h"
#include "toolfacts.h"

#include <cstddef>
#include <optional>
#include <string>

namespace relay {

// A run's line in the bench log, gathered as the run goes: what is known as it starts (the time,
// the firmware's size and SHA-256 as read before the tool started, the adapter), then what the tool
// says, then how it ended. The run is judged here once, for the line and for the window.
class BenchEntry
{
public:
    // Without a log path the run is judged, and no line is written. board: the run's serial number
    // and released firmware, where the station has either; it outlives the entry.
    BenchEntry(std::string logPath, char *const argv[], RunFirmware firmware, BoardNumber *board = nullptr);

    // Why the tool is not to be started for its firmware; empty when it may be.
    std::string refusal() const { return m_firmware.refusal(); }
    // The firmware as read before the tool started, the one the run's line names.
    const runlog::FirmwareFingerprint &firmwareAtStart() const { return m_firmware.atStart(); }
    void output(const char *data, std::size_t size) { m_facts.add({data, size}); }
    // How far the write has come, as the tool's last progress report says.
    std::optional<double> percent() const { return m_facts.facts().percent; }
    // The console stopped the tool, for this reason: by its user, or as it was asked to end.
    void stopAsked(const std::string &why) { m_stopReason = why; }
    // The run's board was unplugged while the tool ran: the run failed, whatever the tool reports.
    void unplugged() { m_unplugged = true; }
    // The tool could not be started.
    void startFailed() { m_startFailed = true; }

    // Judges the run, once the tool has ended with this wait status, looking at the firmware file
    // once more; outcome says so in words ("exit status 1", "could not be started: ..."), for a
    // failure of which the tool said nothing. Returns the run's end as the window is told it; its
    // result is the verdict in the bench log's words, which the record's outcome repeats.
    protocol::RunEnd judge(int status, const std::string &outcome, long long ranMs, const std::string &recordPath);
    // Appends the judged run's line; giveUp as for runlog::appendToBenchLog. Returns why the line is
    // not in the log; empty when it is, or when there is no log.
    std::string append(int giveUp);
    // The run's line: what is known of it so far, all of it once judged.
    const runlog::BenchLine &line() const { return m_line; }
    // Why the board's serial number could not be recorded as spent or returned; empty when it was.
    const std::string &serialProblem() const { return m_serialProblem; }

private:
    std::string m_logPath;
    RunFirmware m_firmware;
    runlog::BenchLine m_line;
    bool m_liftsProtection = false;
    std::string m_stopReason; // empty unless the console stopped the tool
    bool m_unplugged = false;
    bool m_startFailed = false;
    runlog::ToolFactsReader m_facts;
    BoardNumber *m_board = nullptr;
    std::string m_serialProblem;
};

// Whether a run that ended with this cause may have written any byte to its board: not where the
// tool was not started, or failed before the chip took its first write (no answer, a port it could
// not open, an erase or a first write refused, ...). A board's number is given again only then.
bool mayHaveWritten(const protocol::RunEnd &end);

// The port and the image of a run's command (program first), into the line; true when the run
// lifts read protection.
bool takeCommand(runlog::BenchLine &line, char *const argv[]);

// What the tool said of the chip and of the bytes it wrote, as a bench line holds it.
void takeToolFacts(runlog::BenchLine &line, const runlog::ToolFacts &facts);

} // namespace relay
