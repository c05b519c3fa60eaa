#pragma once

#include "runfacts.h"
#include "toolfacts.h"

#include <functional>
#include <string>

namespace runlog {

using relay::protocol::Cause;
using relay::protocol::Judgement;
using relay::protocol::Result;
using relay::protocol::resultWords;

// How the tool ended.
struct ToolEnding
{
    bool crashed = false; // ended by a signal
    int exitStatus = 0;
    bool stopAsked = false; // the console stopped it: by its user, or as it was asked to end
};

// Only the tool's last report says that the whole image went in: exit status 0, "(100.00%) Done.",
// and an image that fits the chip's flash. A run that lifts read protection writes nothing: its
// "Done." is the whole report.
Judgement judgeRun(const ToolFacts &facts, bool liftsProtection, const ToolEnding &end);

// What the relay saw of a run besides the tool's output.
struct RunSeen
{
    int waitStatus = 0;       // as waitpid() gave it
    std::string outcome;      // how the tool ended, in words ("exit status 1", "could not be started: ...")
    std::string stopReason;   // why the console stopped the tool; empty when it did not
    bool unplugged = false;   // the run's board was unplugged while the tool ran
    long long ranMs = 0;
};

// The run judged once, for its record, its line in the bench log and its window: the tool's facts and
// how it ended, and why a failed run failed in the bench log's words. firmwareChanged is asked only
// of a write that went through, which alone can have taken in a file that changed under it.
relay::protocol::RunEnd judgedEnd(const ToolFacts &facts, bool liftsProtection, const RunSeen &seen,
                                  const std::function<bool()> &firmwareChanged);

} // namespace runlog
