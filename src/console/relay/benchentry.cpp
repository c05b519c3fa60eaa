/*
 * Gathers a run's bench log line and judges the run. The constructor fills in what is known at the
 * start, judge() adds the verdict, the tool's facts and the state of the board's number, and
 * append() writes the line as it then stands, so judge() has to come before it.
 */
#include "benchentry.h"

#include "judgement.h"
#include "sha256.h"
#include "usbfacts.h"

#include <cstring>

namespace relay {

bool takeCommand(runlog::BenchLine &line, char *const argv[])
{
    bool liftsProtection = false;
    // stm32flash takes the port as its last word and the image after -w.
    for (char *const *word = argv + 1; *word; ++word) {
        liftsProtection = liftsProtection || std::strcmp(*word, "-k") == 0;
        // word[1] is null at the last word, so a trailing -w names no image. Of several -w the
        // last one counts, as it does in BoardNumber.
        if (std::strcmp(*word, "-w") == 0 && word[1])
            line.firmware = word[1];
        if (!word[1])
            line.port = *word;
    }
    return liftsProtection;
}

BenchEntry::BenchEntry(std::string logPath, char *const argv[], RunFirmware firmware, BoardNumber *board)
    : m_logPath(std::move(logPath))
    , m_firmware(std::move(firmware))
    , m_board(board)
{
    m_line.started = runlog::isoLocalTime();
    m_liftsProtection = takeCommand(m_line, argv);
    // Taken from the member, since the parameter was moved from in the initializer list.
    const runlog::FirmwareFingerprint &firmwareRead = m_firmware.atStart();
    if (firmwareRead.size >= 0)
        m_line.firmwareBytes = firmwareRead.size;
    else if (firmwareRead.tooLarge)
        m_line.firmwareBytes = firmwareRead.tooLargeSize;
    m_line.firmwareSha256 = firmwareRead.sha256;
    if (m_board) {
        m_line.serial = m_board->numberText();
        m_line.writtenSha256 = m_board->writtenSha256();
    }
    // The port was set by takeCommand() above; without one there is no adapter to look up.
    if (!m_line.port.empty()) {
        const usbfacts::UsbFacts adapter = usbfacts::usbFactsOfPort(m_line.port);
        m_line.adapterLocation = adapter.location;
        m_line.adapterSerial = adapter.serialNumber;
    }
}

void takeToolFacts(runlog::BenchLine &line, const runlog::ToolFacts &facts)
{
    line.deviceId = facts.deviceId.value_or("");
    line.deviceName = facts.deviceName.value_or("");
    // Where the tool reported no bytes, both counts keep what the line had. Otherwise the verified
    // count is all of the bytes reached or 0, with nothing in between.
    if (facts.bytesReached) {
        line.bytesWritten = facts.bytesReached;
        line.bytesVerified = facts.verified ? *facts.bytesReached : 0;
    }
}

protocol::RunEnd BenchEntry::judge(int status, const std::string &outcome, long long ranMs, const std::string &recordPath)
{
    // The file and the port are passed as functions, which leaves it to judgedEnd() when to look
    // at them.
    protocol::RunEnd end = runlog::judgedEnd(
        m_facts.facts(), m_liftsProtection,
        {status, outcome, m_stopReason, m_unplugged, ranMs, m_startFailed || !m_firmware.refusal().empty(),
         m_firmware.tooLarge()},
        [this] { return m_firmware.changedSinceStart(); }, [this] { return runlog::seePort(m_line.port); });
    // This is false for a refused firmware, but stays true where the tool could not be started;
    // that is why settling the number below tests m_startFailed as well.
    end.started = m_firmware.refusal().empty();
    end.refusedTooLarge = m_firmware.tooLarge();
    end.firmwareBytes = m_firmware.atStart().size;
    end.firmwareSha256 = m_line.firmwareSha256;

    // Rounded to the nearest hundredth of a second: 1234 ms gives 123, 1235 ms gives 124.
    m_line.centiseconds = (ranMs + 5) / 10;
    m_line.result = runlog::resultWords(end.judgement.result);
    takeToolFacts(m_line, end.facts);
    m_line.record = recordPath;
    m_line.failure = end.failure;
    m_line.cause = protocol::causeWords(end.judgement.cause);
    // mayHaveWritten() reads end.started and the judgement, so both must be set by now.
    if (m_board && !m_line.serial.empty())
        m_line.serialState = m_board->settle(mayHaveWritten(end) && !m_startFailed, m_serialProblem);
    end.serial = m_line.serial;
    end.writtenSha256 = m_line.writtenSha256;
    return end;
}

bool mayHaveWritten(const protocol::RunEnd &end)
{
    using protocol::Cause;
    if (!end.started)
        return false;
    switch (end.judgement.cause) {
    case Cause::NoAnswer:
    case Cause::ReadProtected:
    case Cause::WriteProtected:
    case Cause::UnknownDevice:
    case Cause::PortMissing:
    case Cause::Permission:
    case Cause::PortBusy:
    case Cause::NotAPort:
    case Cause::PortSetup:
    case Cause::FirmwareMissing:
    case Cause::FirmwareUnreadable:
    case Cause::NotStarted:
        return false;
    // A cause not listed counts as one that may have written, which keeps a number from being
    // given out twice when in doubt. List a new cause above just when the chip cannot have taken a
    // byte.
    default:
        return true;
    }
}

std::string BenchEntry::append(int giveUp)
{
    if (m_logPath.empty())
        return {};
    return runlog::appendToBenchLog(m_logPath, m_line, giveUp).problem;
}

} // namespace relay
