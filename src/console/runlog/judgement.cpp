#include "judgement.h"

#include <sys/wait.h>

namespace runlog {

Judgement judgeRun(const ToolFacts &facts, bool liftsProtection, const ToolEnding &end)
{
    const bool toolFailed = end.crashed || end.exitStatus != 0;
    const Result failure = end.stopAsked ? Result::Stopped : Result::Failed;
    if (liftsProtection) {
        if (toolFailed || !facts.saysDone)
            return {failure, Cause::ToolFailed};
        return {Result::ProtectionRemoved, Cause::None};
    }
    // stm32flash writes what fits of a larger image, prints 100 % and exits 0; the console stops it
    // as soon as both sizes are out.
    const long long image = facts.imageSize.value_or(0);
    const long long flash = facts.flashSize.value_or(0);
    if (image > 0 && flash > 0 && image > flash)
        return {end.crashed ? Result::Stopped : Result::Failed, Cause::ImageTooLarge};
    if (toolFailed)
        return {failure, Cause::ToolFailed};
    // An empty image, for one, is erased, "Done." and exit status 0 with nothing written.
    if (!facts.done || facts.percent != 100.0)
        return {Result::Failed, Cause::NotReportedDone};
    return {facts.verified ? Result::Written : Result::WrittenNotVerified, Cause::None};
}

relay::protocol::RunEnd judgedEnd(const ToolFacts &facts, bool liftsProtection, const RunSeen &seen,
                                  const std::function<bool()> &firmwareChanged)
{
    relay::protocol::RunEnd end;
    end.crashed = WIFSIGNALED(seen.waitStatus);
    end.status = end.crashed ? WTERMSIG(seen.waitStatus) : WEXITSTATUS(seen.waitStatus);
    end.ranMs = seen.ranMs;
    end.facts = facts;
    end.unplugged = seen.unplugged;
    end.judgement = judgeRun(facts, liftsProtection, {end.crashed, end.exitStatus(), !seen.stopReason.empty()});
    end.firmwareChanged = !end.failed() && firmwareChanged();
    if (end.unplugged || end.firmwareChanged)
        end.judgement.result = Result::Failed;

    const Cause cause = end.judgement.cause;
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
    else if (cause == Cause::ImageTooLarge)
        end.failure = "the image is " + std::to_string(facts.imageSize.value_or(0))
            + " bytes, larger than the chip's flash of " + std::to_string(facts.flashSize.value_or(0));
    else if (cause == Cause::NotReportedDone)
        end.failure = "exit status 0 without a finished write";
    else
        end.failure = seen.outcome;
    return end;
}

} // namespace runlog
