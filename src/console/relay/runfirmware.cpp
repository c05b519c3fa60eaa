/*
 * The fingerprint taken in the constructor serves twice: startRun withholds the tool if that
 * reading was too large, and changedSinceStart compares a second reading with it.
 */
#include "runfirmware.h"

#include "firmwarelimit.h"

#include <cstring>

namespace relay {

RunFirmware::RunFirmware(char *const argv[])
{
    for (char *const *word = argv + 1; *word; ++word) {
        // Of several "-w" words the last wins; one that ends argv is skipped, since word[1] is
        // then the closing null.
        if (std::strcmp(*word, "-w") == 0 && word[1])
            m_path = word[1];
    }
    if (!m_path.empty())
        m_atStart = runlog::fingerprintFile(m_path, protocol::largestFirmware);
}

std::string RunFirmware::refusal() const
{
    // Size outranks the station's reason when both apply.
    if (!tooLarge())
        return m_stationRefusal;
    return "the firmware file is " + std::to_string(m_atStart.tooLargeSize) + " bytes, larger than any chip's flash ("
        + std::to_string(protocol::largestFirmware) + " bytes at most, as Intel HEX): the tool was not started";
}

bool RunFirmware::changedSinceStart() const
{
    if (m_path.empty())
        return false;
    const runlog::FirmwareFingerprint atEnd = runlog::fingerprintFile(m_path, protocol::largestFirmware);
    // A file that could be read at neither time is one the tool could not read either.
    if (m_atStart.size < 0 && atEnd.size < 0 && !atEnd.tooLarge)
        return false;
    return !runlog::sameBytes(m_atStart, atEnd);
}

ToolTerminal startRun(char *const argv[], const RunFirmware &firmware, char *const environment[])
{
    // A refuse() made after this check no longer holds the tool back.
    if (!firmware.refusal().empty()) {
        ToolTerminal refused;
        // On this flag relayToEnd records the run with exit status 127 and returns before it polls
        // a terminal or waits for a process.
        refused.refused = true;
        refused.startedMs = monotonicMs();
        return refused;
    }
    return startOnTerminal(argv, environment);
}

} // namespace relay
