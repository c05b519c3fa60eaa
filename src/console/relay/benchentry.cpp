#include "benchentry.h"

#include "judgement.h"
#include "sha256.h"
#include "usbfacts.h"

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

bool takeCommand(runlog::BenchLine &line, char *const argv[])
{
    bool liftsProtection = false;
    // stm32flash takes the port as its last word and the image after -w.
    for (char *const *word = argv + 1; *word; ++word) {
        liftsProtection = liftsProtection || std::strcmp(*word, "-k") == 0;
        if (std::strcmp(*word, "-w") == 0 && word[1])
            line.firmware = word[1];
        if (!word[1])
            line.port = *word;
    }
    return liftsProtection;
}

BenchEntry::BenchEntry(std::string logPath, char *const argv[], RunFirmware firmware)
    : m_logPath(std::move(logPath))
    , m_firmware(std::move(firmware))
{
    m_line.started = isoLocalTime();
    m_liftsProtection = takeCommand(m_line, argv);
    const runlog::FirmwareFingerprint &firmwareRead = m_firmware.atStart();
    if (firmwareRead.size >= 0)
        m_line.firmwareBytes = firmwareRead.size;
    else if (firmwareRead.tooLarge)
        m_line.firmwareBytes = firmwareRead.tooLargeSize;
    m_line.firmwareSha256 = firmwareRead.sha256;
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
    if (facts.bytesReached) {
        line.bytesWritten = facts.bytesReached;
        line.bytesVerified = facts.verified ? *facts.bytesReached : 0;
    }
}

protocol::RunEnd BenchEntry::judge(int status, const std::string &outcome, long long ranMs, const std::string &recordPath)
{
    const runlog::ToolFacts facts = m_facts.facts();
    const bool crashed = WIFSIGNALED(status);
    const runlog::ToolEnding ending{crashed, crashed ? 0 : WEXITSTATUS(status), !m_stopReason.empty()};
    const runlog::Judgement judgement = runlog::judgeRun(facts, m_liftsProtection, ending);
    // Only a write that went through can have taken in a file that changed under it.
    const bool firmwareChanged = !judgement.failed() && m_firmware.changedSinceStart();

    m_line.centiseconds = (ranMs + 5) / 10;
    m_line.result = runlog::resultWords(m_unplugged || firmwareChanged ? runlog::Result::Failed : judgement.result);
    takeToolFacts(m_line, facts);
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

    protocol::RunEnd end;
    end.started = !m_firmware.tooLarge();
    end.crashed = crashed;
    end.status = crashed ? WTERMSIG(status) : WEXITSTATUS(status);
    end.refusedTooLarge = m_firmware.tooLarge();
    end.ranMs = ranMs;
    end.result = m_line.result;
    end.failure = m_line.failure;
    end.firmwareBytes = m_firmware.atStart().size;
    end.firmwareSha256 = m_line.firmwareSha256;
    end.firmwareChanged = firmwareChanged;
    end.unplugged = m_unplugged;
    return end;
}

std::string BenchEntry::append(int giveUp)
{
    if (m_logPath.empty())
        return {};
    return runlog::appendToBenchLog(m_logPath, m_line, giveUp).problem;
}

} // namespace relay
