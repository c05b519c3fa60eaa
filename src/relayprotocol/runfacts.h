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
    // What the tool said went wrong anywhere in its output, as Complaint bits. The relay judges the
    // run's cause from them and tells the window the cause: they are not sent.
    unsigned complaints = 0;
};

// The tool's words that name a failure, as it prints them.
enum Complaint : unsigned {
    // Of the image, the one file stm32flash opens for a write, before the port.
    FileNotFound = 1u << 0,      // "app.bin: No such file or directory"
    FileNotReadable = 1u << 1,   // "app.bin: Permission denied"
    PortNotOpened = 1u << 2,     // "Failed to open port: /dev/ttyUSB0"
    PortAlreadyOpen = 1u << 3,   // "Error: /dev/ttyUSB0 is already open"
    NotATty = 1u << 4,           // "Warning: Not a tty: /dev/null"
    InitFailed = 1u << 5,        // "Failed to init device, timeout."
    DeviceUnknown = 1u << 6,     // "Unknown/unsupported device (Device ID: 0x4ff)"
    EraseNack = 1u << 7,         // "Got NACK from device on command 0x43" (or 0x44, the extended erase)
    OtherNack = 1u << 8,         // "Got NACK" on another command, or "Unexpected reply from device"
    WriteFailed = 1u << 9,       // "Failed to write memory at address 0x08001300"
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

// Why a run did not write the whole image, as the bench log, the line's messages and the window
// name it: one word for each explanation the window gives.
enum class Cause {
    None,
    NoAnswer,           // the chip never answered the bootloader's init
    ReadProtected,      // the chip refused the erase, as a read-protected chip does
    WriteProtected,     // the chip refused the first write, as a write-protected chip does
    Nack,               // the chip refused a command, or answered it wrongly, in the middle of the run
    UnknownDevice,      // the chip's device ID is one the tool does not know
    Unplugged,          // the board was unplugged while the tool ran
    Oversize,           // the image is larger than the chip's flash, or than any chip's
    PortMissing,        // the port does not exist
    Permission,         // this user may not open the port
    PortBusy,           // the tool found the port locked by another program
    NotAPort,           // the port is no terminal
    PortSetup,          // the port could not be set up as a serial port, for none of the above
    FirmwareMissing,    // the tool found no firmware file
    FirmwareUnreadable, // the tool may not read the firmware file
    FirmwareChanged,    // the file changed while the tool wrote it
    NotStarted,         // the tool could not be started
    NotReportedDone,    // exit status 0, but no "(100.00%) Done."
    Cut,                // the console ended before the run did
    Stopped,            // stopped by the user or by the console
    ToolFailed,         // the tool said so by its exit status or its end, in no words above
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

// The bench log's words for the cause; empty for none.
inline const char *causeWords(Cause cause)
{
    switch (cause) {
    case Cause::None:
        return "";
    case Cause::NoAnswer:
        return "no-answer";
    case Cause::ReadProtected:
        return "read-protected";
    case Cause::WriteProtected:
        return "write-protected";
    case Cause::Nack:
        return "nack";
    case Cause::UnknownDevice:
        return "unknown-device";
    case Cause::Unplugged:
        return "unplugged";
    case Cause::Oversize:
        return "oversize";
    case Cause::PortMissing:
        return "port-missing";
    case Cause::Permission:
        return "permission";
    case Cause::PortBusy:
        return "port-busy";
    case Cause::NotAPort:
        return "not-a-port";
    case Cause::PortSetup:
        return "port-setup";
    case Cause::FirmwareMissing:
        return "firmware-missing";
    case Cause::FirmwareUnreadable:
        return "firmware-unreadable";
    case Cause::FirmwareChanged:
        return "firmware-changed";
    case Cause::NotStarted:
        return "not-started";
    case Cause::NotReportedDone:
        return "not-reported-done";
    case Cause::Cut:
        return "cut";
    case Cause::Stopped:
        return "stopped";
    case Cause::ToolFailed:
        return "tool-failed";
    }
    return "";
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
    std::string serial;           // the board's serial number; empty where the station numbers none
    std::string writtenSha256;    // of the bytes written, the firmware's with the number in; empty for none

    bool failed() const { return judgement.failed(); }
    // Written whole and read back.
    bool verified() const { return judgement.result == Result::Written; }
    // The exit status where the tool exited, 0 where a signal ended it.
    int exitStatus() const { return crashed ? 0 : status; }
};

} // namespace relay::protocol
