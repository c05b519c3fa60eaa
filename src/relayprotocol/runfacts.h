#pragma once

#include <optional>
#include <string>
#include <string_view>

// A run as the relay judged it: the one account of it that the record, the bench log and the
// window's verdict, record text and logs all give. The relay reads and judges the tool's whole
// output; the window, which keeps only a sample of it, shows this judgement and explains it.
namespace relay::protocol {

// What stm32flash printed about a write, each fact only if the tool printed it.
struct ToolFacts
{
    std::optional<std::string> deviceId;   // "0x0410", as printed
    std::optional<std::string> deviceName; // "STM32F10xxx Medium-density", as printed
    std::optional<long long> imageSize;    // bytes, from "Size :"
    std::optional<long long> flashSize;    // bytes, from "- Flash : Up to 128KiB"
    // The last progress report: the address reached, as printed and as bytes past the start of
    // flash, and its percentage.
    std::optional<std::string> reachedAddress;
    std::optional<long long> bytesReached;
    std::optional<double> percent;
    bool verified = false; // the progress said "Wrote and verified"
    bool done = false;     // "Done." followed the writing
    bool saysDone = false; // "Done." anywhere, as lifting read protection ends
    // The first line in which the tool says that something went wrong; empty when there is none.
    std::string firstError;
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
    ImageTooLarge,   // stm32flash wrote what fits, or was stopped once both sizes were out
    NotReportedDone, // exit status 0, but no "(100.00%) Done."
    ToolFailed,      // the tool said so by its exit status or its end
};

struct Judgement
{
    Result result = Result::Failed;
    Cause cause = Cause::None;
    bool failed() const { return result == Result::Failed || result == Result::Stopped || result == Result::Cut; }
};

// The bench log's words: "written", "written, not verified", "read protection removed", "failed",
// "stopped", "cut".
inline const char *resultWords(Result result)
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

inline const char *causeWords(Cause cause)
{
    switch (cause) {
    case Cause::None:
        return "none";
    case Cause::ImageTooLarge:
        return "image-too-large";
    case Cause::NotReportedDone:
        return "not-reported-done";
    case Cause::ToolFailed:
        return "tool-failed";
    }
    return "none";
}

// The run's end as the relay tells it its window in the Ended message.
struct RunEnd
{
    bool started = true;  // false when the tool was not started
    bool crashed = false; // ended by a signal
    int status = 0;       // the exit status, or the signal that ended it
    bool refusedTooLarge = false; // not started: the firmware is larger than any chip's flash
    long long ranMs = 0;          // from the tool's start to its end
    Judgement judgement;
    ToolFacts facts;
    std::string failure;          // why the run failed, as the bench log says it
    long long firmwareBytes = -1; // of a firmware refused, its size; of one read, the bytes read; -1 for none
    std::string firmwareSha256;   // of the bytes read before the tool started; empty for none
    bool firmwareChanged = false; // the file changed while the tool wrote it
    bool unplugged = false;       // the board was unplugged while the tool ran

    bool failed() const { return judgement.failed(); }
    // Written whole and read back.
    bool verified() const { return judgement.result == Result::Written; }
    // The exit status where the tool exited, 0 where a signal ended it.
    int exitStatus() const { return crashed ? 0 : status; }
};

} // namespace relay::protocol
