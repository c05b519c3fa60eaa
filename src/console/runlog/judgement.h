#pragma once

#include "portseen.h"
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

// Why a run failed by the tool's words, in the order the window explains them; Stopped or
// ToolFailed where the tool named no cause. The port is looked at only when the tool could not open
// it.
Cause toolFailureCause(const ToolFacts &facts, bool stopAsked, const std::function<PortSeen()> &port);

// What the relay saw of a run besides the tool's output.
struct RunSeen
{
    int waitStatus = 0;       // as waitpid() gave it
    std::string outcome;      // how the tool ended, in words ("exit status 1", "could not be started: ...")
    std::string stopReason;   // why the console stopped the tool; empty when it did not
    bool unplugged = false;   // the run's board was unplugged while the tool ran
    long long ranMs = 0;
    bool notStarted = false;      // the tool was not started: its start failed, or its firmware was refused
    bool refusedTooLarge = false; // the firmware was refused: larger than any chip's flash
};

// The run judged once, for its record, its line in the bench log and its window: the tool's facts and
// how it ended, and why a failed run failed, as a cause and in the bench log's words. firmwareChanged
// is asked only of a write that went through, which alone can have taken in a file that changed
// under it; port only of a run whose tool could not open its port.
relay::protocol::RunEnd judgedEnd(const ToolFacts &facts, bool liftsProtection, const RunSeen &seen,
                                  const std::function<bool()> &firmwareChanged,
                                  const std::function<PortSeen()> &port);

} // namespace runlog
