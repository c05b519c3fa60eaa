#include "judgement.h"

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

const char *resultWords(Result result)
{
    switch (result) {
    case Result::Written:
        return "written";
    case Result::WrittenNotVerified:
        return "written, not verified";
    case Result::ProtectionRemoved:
        return "read protection removed";
    case Result::Failed:
        return "failed";
    case Result::Stopped:
        return "stopped";
    case Result::Cut:
        return "cut";
    }
    return "failed";
}

} // namespace runlog
