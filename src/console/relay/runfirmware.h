#pragma once

#include "sha256.h"
#include "toolterminal.h"

#include <string>

namespace relay {

// The firmware a run writes, read before the tool starts and again once it has ended. stm32flash
// reads the file as it writes it, so the board holds the bytes read at the start only when the file
// is still the same at the end; otherwise it holds an unknown mix of the old and the new file.
class RunFirmware
{
public:
    // Finds the file after "-w" in the tool's argv, program first, and reads it whole now, unless it
    // is larger than any chip's flash: then it is not read at all.
    explicit RunFirmware(char *const argv[]);

    // Empty when the run writes no firmware.
    const std::string &path() const { return m_path; }
    const runlog::FirmwareFingerprint &atStart() const { return m_atStart; }
    // The file is larger than any chip's flash, and the tool is not to be started.
    bool tooLarge() const { return m_atStart.tooLarge; }
    // Why the tool is not started, in words for the record and the bench log; empty when it may be.
    std::string refusal() const;
    // The station does not let the tool start, for this reason (see BoardNumber).
    void refuse(std::string why) { m_stationRefusal = std::move(why); }
    // Reads the file again, once the tool is done with it: true when it is not the file, byte for
    // byte, that was read at the start.
    bool changedSinceStart() const;

private:
    std::string m_path;
    runlog::FirmwareFingerprint m_atStart;
    std::string m_stationRefusal;
};

// The tool started on its terminal with this environment, unless its firmware is refused: then it is
// not started.
ToolTerminal startRun(char *const argv[], const RunFirmware &firmware, char *const environment[] = environ);

} // namespace relay
