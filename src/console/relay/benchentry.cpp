#include "benchentry.h"

#include "judgement.h"
#include "sha256.h"
#include "usbadapter.h"

#include <cstring>
#include <ctime>
#include <sys/wait.h>

namespace relay {

std::string isoLocalTime()
{
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    std::string time(text, std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local));
    // strftime writes the zone as +0100.
    if (time.size() > 2)
        time.insert(time.size() - 2, 1, ':');
    return time;
}

BenchEntry::BenchEntry(std::string logPath, char *const argv[], RunFirmware firmware)
    : m_logPath(std::move(logPath))
    , m_firmware(std::move(firmware))
{
    m_line.started = isoLocalTime();
    // stm32flash takes the port as its last word and the image after -w.
    for (char *const *word = argv + 1; *word; ++word) {
        m_liftsProtection = m_liftsProtection || std::strcmp(*word, "-k") == 0;
        if (!word[1])
            m_line.port = *word;
    }
    m_line.firmware = m_firmware.path();
    const runlog::FirmwareFingerprint &firmwareRead = m_firmware.atStart();
    if (firmwareRead.size >= 0)
        m_line.firmwareBytes = firmwareRead.size;
    else if (firmwareRead.tooLarge)
        m_line.firmwareBytes = firmwareRead.tooLargeSize;
    m_line.firmwareSha256 = firmwareRead.sha256;
    if (!m_line.port.empty()) {
        const runlog::UsbAdapter adapter = runlog::usbAdapterOf(m_line.port);
        m_line.adapterLocation = adapter.location;
        m_line.adapterSerial = adapter.serialNumber;
    }
}

BenchEntry::Ended BenchEntry::end(int status, const std::string &outcome, long long ranMs, const std::string &recordPath)
{
    const runlog::ToolFacts facts = m_facts.facts();
    const bool crashed = WIFSIGNALED(status);
    const runlog::ToolEnding ending{crashed, crashed ? 0 : WEXITSTATUS(status), !m_stopReason.empty()};
    const runlog::Judgement judgement = runlog::judgeRun(facts, m_liftsProtection, ending);
    // Only a write that went through can have taken in a file that changed under it.
    const bool firmwareChanged = !judgement.failed() && m_firmware.changedSinceStart();

    m_line.centiseconds = (ranMs + 5) / 10;
    m_line.result = runlog::resultWords(m_unplugged || firmwareChanged ? runlog::Result::Failed : judgement.result);
    m_line.deviceId = facts.deviceId.value_or("");
    m_line.deviceName = facts.deviceName.value_or("");
    if (facts.bytesReached) {
        m_line.bytesWritten = facts.bytesReached;
        m_line.bytesVerified = facts.verified ? *facts.bytesReached : 0;
    }
    m_line.record = recordPath;
    if (m_unplugged)
        m_line.failure = "the board was unplugged while the tool ran";
    else if (firmwareChanged)
        m_line.failure = "the firmware file changed while the tool wrote it: the board holds an unknown mix of "
                         "the old and the new file";
    else if (!judgement.failed())
        m_line.failure.clear();
    else if (judgement.result == runlog::Result::Stopped && !m_stopReason.empty())
        m_line.failure = m_stopReason;
    else if (!facts.firstError.empty())
        m_line.failure = facts.firstError;
    else if (judgement.cause == runlog::Cause::ImageTooLarge)
        m_line.failure = "the image is " + std::to_string(facts.imageSize.value_or(0))
            + " bytes, larger than the chip's flash of " + std::to_string(facts.flashSize.value_or(0));
    else if (judgement.cause == runlog::Cause::NotReportedDone)
        m_line.failure = "exit status 0 without a finished write";
    else
        m_line.failure = outcome;

    Ended ended;
    ended.end.started = !m_firmware.tooLarge();
    ended.end.crashed = crashed;
    ended.end.status = crashed ? WTERMSIG(status) : WEXITSTATUS(status);
    ended.end.refusedTooLarge = m_firmware.tooLarge();
    ended.end.ranMs = ranMs;
    ended.end.result = m_line.result;
    ended.end.failure = m_line.failure;
    ended.end.firmwareBytes = m_firmware.atStart().size;
    ended.end.firmwareSha256 = m_line.firmwareSha256;
    ended.end.firmwareChanged = firmwareChanged;
    ended.end.unplugged = m_unplugged;
    if (!m_logPath.empty())
        ended.problem = runlog::appendToBenchLog(m_logPath, m_line).problem;
    return ended;
}

} // namespace relay
