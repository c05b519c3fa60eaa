#pragma once

#include "toolfacts.h"

namespace runlog {

// How the tool ended.
struct ToolEnding
{
    bool crashed = false; // ended by a signal
    int exitStatus = 0;
    bool stopAsked = false; // the console stopped it: by its user, or as it was asked to end
};

enum class Result {
    Written,            // the whole image went in and was read back
    WrittenNotVerified, // the whole image went in, not read back
    ProtectionRemoved,  // a run that lifts read protection (-k) did so
    Failed,
    Stopped, // stopped before its end, by the user or by the console
    // The console ended before the run did, killed, and the tool with it: the chip holds a part of
    // the image at most. Never a judgement: a later console finds such a run's record unfinished.
    Cut,
};

// Why a run did not write the whole image.
enum class Cause {
    None,
    ImageTooLarge,    // stm32flash wrote what fits, or was stopped once both sizes were out
    NotReportedDone,  // exit status 0, but no "(100.00%) Done."
    ToolFailed,       // the tool said so by its exit status or its end
};

struct Judgement
{
    Result result = Result::Failed;
    Cause cause = Cause::None;
    bool failed() const { return result == Result::Failed || result == Result::Stopped || result == Result::Cut; }
};

// Only the tool's last report says that the whole image went in: exit status 0, "(100.00%) Done.",
// and an image that fits the chip's flash. A run that lifts read protection writes nothing: its
// "Done." is the whole report.
Judgement judgeRun(const ToolFacts &facts, bool liftsProtection, const ToolEnding &end);

// "written", "written, not verified", "read protection removed", "failed", "stopped", "cut".
const char *resultWords(Result result);

} // namespace runlog
