#pragma once

#include "runfacts.h"

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

namespace relay::protocol {

// How the Ended message spells a RunEnd. The payload is lines of "key=value", in any order; a reader
// takes the keys it knows and passes over any other, so that a fact added later needs no new
// message:
//   exit=N | signal=N       how the tool ended; neither when it was not started
//   refused=too-large       the tool was not started: the firmware is larger than any chip's flash
//   ran-ms=N                from the tool's start to its end
//   result=WORDS            the bench log's result: "written", "failed", ...
//   cause=WORD              why the run did not write the whole image, as the relay judged it, in
//                           the bench log's word; empty for a success
//   failure=TEXT            why the run failed, as the bench log says it
//   device-id=, device-name=, image-bytes=, flash-bytes=, reached-address=, bytes-reached=,
//   percent=, verified=yes, done=yes, says-done=yes, first-error=
//                           what the tool printed, each only where it did
//   firmware-bytes=N        the firmware as read before the tool started
//   firmware-sha256=HEX     of those bytes
//   firmware-changed=yes    the file was not the same when the tool had ended
//   unplugged=yes           the board was unplugged while the tool ran
//   serial=TEXT             the board's serial number, where the station numbers its boards
//   written-sha256=HEX      of the bytes the tool wrote: the firmware's with the number in
namespace endkeys {
inline constexpr std::string_view exit = "exit", signal = "signal", refused = "refused", ranMs = "ran-ms",
                                  result = "result", cause = "cause", failure = "failure",
                                  deviceId = "device-id", deviceName = "device-name", imageBytes = "image-bytes",
                                  flashBytes = "flash-bytes", reachedAddress = "reached-address",
                                  bytesReached = "bytes-reached", percent = "percent", verified = "verified",
                                  done = "done", saysDone = "says-done", firstError = "first-error",
                                  firmwareBytes = "firmware-bytes", firmwareSha256 = "firmware-sha256",
                                  firmwareChanged = "firmware-changed", unplugged = "unplugged",
                                  serial = "serial", writtenSha256 = "written-sha256";
inline constexpr std::string_view yes = "yes", tooLarge = "too-large";
} // namespace endkeys

// A value stays on its line.
inline void addEndLine(std::string &payload, std::string_view key, std::string_view value)
{
    payload.append(key).append(1, '=');
    for (const char c : value)
        payload += c == '\n' || c == '\r' ? ' ' : c;
    payload += '\n';
}

// The shortest text that reads back as the same number.
inline std::string numberText(double number)
{
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, number);
    return error == std::errc() ? std::string(text, end) : std::string();
}

inline void addFactsLines(std::string &payload, const ToolFacts &facts)
{
    const auto addText = [&](std::string_view key, const std::optional<std::string> &value) {
        if (value)
            addEndLine(payload, key, *value);
    };
    const auto addNumber = [&](std::string_view key, const std::optional<long long> &value) {
        if (value)
            addEndLine(payload, key, std::to_string(*value));
    };
    const auto addYes = [&](std::string_view key, bool value) {
        if (value)
            addEndLine(payload, key, endkeys::yes);
    };
    addText(endkeys::deviceId, facts.deviceId);
    addText(endkeys::deviceName, facts.deviceName);
    addNumber(endkeys::imageBytes, facts.imageSize);
    addNumber(endkeys::flashBytes, facts.flashSize);
    addText(endkeys::reachedAddress, facts.reachedAddress);
    addNumber(endkeys::bytesReached, facts.bytesReached);
    if (facts.percent)
        addEndLine(payload, endkeys::percent, numberText(*facts.percent));
    addYes(endkeys::verified, facts.verified);
    addYes(endkeys::done, facts.done);
    addYes(endkeys::saysDone, facts.saysDone);
    if (!facts.firstError.empty())
        addEndLine(payload, endkeys::firstError, facts.firstError);
}

inline std::string endPayload(const RunEnd &end)
{
    std::string payload;
    if (end.started)
        addEndLine(payload, end.crashed ? endkeys::signal : endkeys::exit, std::to_string(end.status));
    if (end.refusedTooLarge)
        addEndLine(payload, endkeys::refused, endkeys::tooLarge);
    addEndLine(payload, endkeys::ranMs, std::to_string(end.ranMs));
    addEndLine(payload, endkeys::result, resultWords(end.judgement.result));
    addEndLine(payload, endkeys::cause, causeWords(end.judgement.cause));
    if (!end.failure.empty())
        addEndLine(payload, endkeys::failure, end.failure);
    addFactsLines(payload, end.facts);
    if (end.firmwareBytes >= 0)
        addEndLine(payload, endkeys::firmwareBytes, std::to_string(end.firmwareBytes));
    if (!end.firmwareSha256.empty())
        addEndLine(payload, endkeys::firmwareSha256, end.firmwareSha256);
    if (end.firmwareChanged)
        addEndLine(payload, endkeys::firmwareChanged, endkeys::yes);
    if (end.unplugged)
        addEndLine(payload, endkeys::unplugged, endkeys::yes);
    if (!end.serial.empty())
        addEndLine(payload, endkeys::serial, end.serial);
    if (!end.writtenSha256.empty())
        addEndLine(payload, endkeys::writtenSha256, end.writtenSha256);
    return payload;
}

// The FirmwareRead message, sent as the run starts: the firmware's bytes and SHA-256 as the relay read
// them, the ones its bench log names, in the keys the Ended message gives them.
inline std::string firmwarePayload(long long bytes, std::string_view sha256)
{
    std::string payload;
    addEndLine(payload, endkeys::firmwareBytes, std::to_string(bytes));
    addEndLine(payload, endkeys::firmwareSha256, sha256);
    return payload;
}

// A number as the relay writes it; the fallback for anything else.
template <typename Number>
Number endNumber(std::string_view text, Number fallback)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

// A number the relay wrote; none for anything else.
template <typename Number>
std::optional<Number> endFact(std::string_view text)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? std::optional<Number>(value) : std::nullopt;
}

// The result its words name; a run whose result is not known failed.
inline Result resultOf(std::string_view words)
{
    for (const Result result : {Result::Written, Result::WrittenNotVerified, Result::ProtectionRemoved, Result::Stopped,
                                Result::Cut})
        if (words == resultWords(result))
            return result;
    return Result::Failed;
}

inline Cause causeOf(std::string_view word)
{
    for (int cause = int(Cause::None) + 1; cause <= int(Cause::ToolFailed); ++cause)
        if (word == causeWords(Cause(cause)))
            return Cause(cause);
    return Cause::None;
}

// Whether the line was one of the tool's facts, which it then takes into them.
inline bool takeFactLine(ToolFacts &facts, std::string_view key, std::string_view value)
{
    if (key == endkeys::deviceId)
        facts.deviceId = value;
    else if (key == endkeys::deviceName)
        facts.deviceName = value;
    else if (key == endkeys::imageBytes)
        facts.imageSize = endFact<long long>(value);
    else if (key == endkeys::flashBytes)
        facts.flashSize = endFact<long long>(value);
    else if (key == endkeys::reachedAddress)
        facts.reachedAddress = value;
    else if (key == endkeys::bytesReached)
        facts.bytesReached = endFact<long long>(value);
    else if (key == endkeys::percent)
        facts.percent = endFact<double>(value);
    else if (key == endkeys::verified)
        facts.verified = value == endkeys::yes;
    else if (key == endkeys::done)
        facts.done = value == endkeys::yes;
    else if (key == endkeys::saysDone)
        facts.saysDone = value == endkeys::yes;
    else if (key == endkeys::firstError)
        facts.firstError = value;
    else
        return false;
    return true;
}

// Whatever the payload holds: a run whose end says nothing is one that was not started and failed.
inline RunEnd parseEndPayload(std::string_view payload)
{
    RunEnd end;
    end.started = false;
    while (!payload.empty()) {
        const std::size_t lineEnd = payload.find('\n');
        const std::string_view line = payload.substr(0, lineEnd);
        payload.remove_prefix(lineEnd == std::string_view::npos ? payload.size() : lineEnd + 1);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        if (key == endkeys::exit || key == endkeys::signal) {
            end.started = true;
            end.crashed = key == endkeys::signal;
            end.status = endNumber(value, 0);
        } else if (key == endkeys::refused) {
            end.refusedTooLarge = value == endkeys::tooLarge;
        } else if (key == endkeys::ranMs) {
            end.ranMs = endNumber(value, 0LL);
        } else if (key == endkeys::result) {
            end.judgement.result = resultOf(value);
        } else if (key == endkeys::cause) {
            end.judgement.cause = causeOf(value);
        } else if (key == endkeys::failure) {
            end.failure = value;
        } else if (key == endkeys::firmwareBytes) {
            end.firmwareBytes = endNumber(value, -1LL);
        } else if (key == endkeys::firmwareSha256) {
            end.firmwareSha256 = value;
        } else if (key == endkeys::firmwareChanged) {
            end.firmwareChanged = value == endkeys::yes;
        } else if (key == endkeys::unplugged) {
            end.unplugged = value == endkeys::yes;
        } else if (key == endkeys::serial) {
            end.serial = value;
        } else if (key == endkeys::writtenSha256) {
            end.writtenSha256 = value;
        } else {
            takeFactLine(end.facts, key, value);
        }
    }
    return end;
}

} // namespace relay::protocol
