/*
 * Turns what the tool reported and how its process ended into one verdict: a result, a cause and a
 * sentence for a failure. judgedEnd decodes the wait status, lets judgeRun pick the result and a
 * first cause, then overrides both where the board was unplugged or the firmware changed. A cause
 * still at ToolFailed is narrowed by toolFailureCause from the tool's complaints. The sentence is
 * chosen last, as it depends on the final result and cause.
 */
#include "judgement.h"

#include <sys/wait.h>

namespace runlog {

Judgement judgeRun(const ToolFacts &facts, bool liftsProtection, const ToolEnding &end)
{
    const bool toolFailed = end.crashed || end.exitStatus != 0;
    const Result failure = end.stopAsked ? Result::Stopped : Result::Failed;
    if (liftsProtection) {
        // Percent and sizes do not count for such a run; without saysDone even exit status 0 is a
        // failure.
        if (toolFailed || !facts.saysDone)
            return {failure, Cause::ToolFailed};
        return {Result::ProtectionRemoved, Cause::None};
    }
    // stm32flash writes what fits of a larger image, prints 100 % and exits 0; the console stops it
    // as soon as both sizes are out.
    const long long image = facts.imageSize.value_or(0);
    const long long flash = facts.flashSize.value_or(0);
    // Tested before toolFailed, as a tool stopped for its image's size may end by a signal, and
    // ToolFailed would then hide the reason. A size the tool did not give counts as 0 and never
    // leads here: 70000 bytes for a flash of 65536 are Oversize, 65536 for 65536 are not.
    if (image > 0 && flash > 0 && image > flash)
        return {end.crashed ? Result::Stopped : Result::Failed, Cause::Oversize};
    if (toolFailed)
        return {failure, Cause::ToolFailed};
    // An empty image, for one, is erased, "Done." and exit status 0 with nothing written.
    if (!facts.done || facts.percent != 100.0)
        return {Result::Failed, Cause::NotReportedDone};
    return {facts.verified ? Result::Written : Result::WrittenNotVerified, Cause::None};
}

Cause toolFailureCause(const ToolFacts &facts, bool stopAsked, const std::function<PortSeen()> &port)
{
    using namespace relay::protocol;
    // Each complaint is a bit and several may be set, so the order of the tests below decides
    // which one names the cause. NotATty and PortAlreadyOpen count only together with
    // PortNotOpened.
    const auto said = [&](unsigned complaint) { return (facts.complaints & complaint) != 0; };
    if (said(FileNotReadable))
        return Cause::FirmwareUnreadable;
    if (said(FileNotFound))
        return Cause::FirmwareMissing;
    if (said(PortNotOpened)) {
        const PortSeen seen = port();
        if (!seen.exists)
            return Cause::PortMissing;
        if (!seen.characterDevice || said(NotATty))
            return Cause::NotAPort;
        if (!seen.readWrite)
            return Cause::Permission;
        // Only the tool knows that another program locked the port.
        return said(PortAlreadyOpen) ? Cause::PortBusy : Cause::PortSetup;
    }
    if (said(DeviceUnknown))
        return Cause::UnknownDevice;
    if (said(InitFailed))
        return Cause::NoAnswer;
    if (said(EraseNack))
        return Cause::ReadProtected;
    // A chip refuses its first write as a write-protected chip does; later, it is lost.
    if (said(WriteFailed))
        return facts.percent > 0 ? Cause::Nack : Cause::WriteProtected;
    if (said(OtherNack))
        return Cause::Nack;
    return stopAsked ? Cause::Stopped : Cause::ToolFailed;
}

relay::protocol::RunEnd judgedEnd(const ToolFacts &facts, bool liftsProtection, const RunSeen &seen,
                                  const std::function<bool()> &firmwareChanged, const std::function<PortSeen()> &port)
{
    relay::protocol::RunEnd end;
    end.crashed = WIFSIGNALED(seen.waitStatus);
    // WTERMSIG and WEXITSTATUS each hold only for their own kind of ending, so status is a signal
    // number when crashed is set and an exit status otherwise.
    end.status = end.crashed ? WTERMSIG(seen.waitStatus) : WEXITSTATUS(seen.waitStatus);
    end.ranMs = seen.ranMs;
    end.facts = facts;
    end.unplugged = seen.unplugged;
    end.judgement = judgeRun(facts, liftsProtection, {end.crashed, end.exitStatus(), !seen.stopReason.empty()});
    end.firmwareChanged = !end.failed() && firmwareChanged();
    if (end.unplugged || end.firmwareChanged)
        end.judgement.result = Result::Failed;

    // A reference, so that each assignment below changes end itself. Only ToolFailed is narrowed:
    // Oversize and NotReportedDone from judgeRun already say why.
    Cause &cause = end.judgement.cause;
    if (seen.notStarted)
        cause = seen.refusedTooLarge ? Cause::Oversize : Cause::NotStarted;
    else if (end.unplugged)
        cause = Cause::Unplugged;
    else if (end.firmwareChanged)
        cause = Cause::FirmwareChanged;
    else if (cause == Cause::ToolFailed)
        cause = toolFailureCause(facts, !seen.stopReason.empty(), port);

    // The first match wins. An Oversize without an image size, as a refusal before the start can
    // give, falls through to the outcome's words.
    if (end.unplugged)
        end.failure = "the board was unplugged while the tool ran";
    else if (end.firmwareChanged)
        end.failure = "the firmware file changed while the tool wrote it: the board holds an unknown mix of "
                      "the old and the new file";
    else if (!end.failed())
        end.failure.clear();
    else if (end.judgement.result == Result::Stopped && !seen.stopReason.empty())
        end.failure = seen.stopReason;
    else if (!facts.firstError.empty())
        end.failure = facts.firstError;
    else if (cause == Cause::Oversize && facts.imageSize)
        end.failure = "the image is " + std::to_string(facts.imageSize.value_or(0))
            + " bytes, larger than the chip's flash of " + std::to_string(facts.flashSize.value_or(0));
    else if (cause == Cause::NotReportedDone)
        end.failure = "exit status 0 without a finished write";
    else
        end.failure = seen.outcome;
    return end;
}

} // namespace runlog
