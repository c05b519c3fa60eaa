#pragma once

#include <charconv>
#include <string>
#include <string_view>

namespace relay::protocol {

// What the relay tells its window of a run that has ended, in the Ended message: how the tool
// ended, and the run as the relay judged it for its record and its line in the bench log, so that
// the window's verdict and fingerprint are those of the line.
//
// The payload is lines of "key=value", in any order; a reader takes the keys it knows and passes
// over any other, so that a fact added later needs no new message:
//   exit=N | signal=N       how the tool ended; neither when it was not started
//   refused=too-large       the tool was not started: the firmware is larger than any chip's flash
//   ran-ms=N                from the tool's start to its end
//   result=WORDS            the bench log's result: "written", "failed", ...
//   failure=TEXT            why the run failed, as the bench log says it
//   firmware-bytes=N        the firmware as read before the tool started
//   firmware-sha256=HEX     of those bytes
//   firmware-changed=yes    the file was not the same when the tool had ended
//   unplugged=yes           the board was unplugged while the tool ran
struct RunEnd
{
    bool started = true;  // false when the tool was not started
    bool crashed = false; // ended by a signal
    int status = 0;       // the exit status, or the signal that ended it
    bool refusedTooLarge = false;
    long long ranMs = 0;
    std::string result;
    std::string failure;
    long long firmwareBytes = -1; // -1 when no firmware was read
    std::string firmwareSha256;
    bool firmwareChanged = false;
    bool unplugged = false;
};

namespace endkeys {
inline constexpr std::string_view exit = "exit", signal = "signal", refused = "refused", ranMs = "ran-ms",
                                  result = "result", failure = "failure", firmwareBytes = "firmware-bytes",
                                  firmwareSha256 = "firmware-sha256", firmwareChanged = "firmware-changed",
                                  unplugged = "unplugged";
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

inline std::string endPayload(const RunEnd &end)
{
    std::string payload;
    if (end.started)
        addEndLine(payload, end.crashed ? endkeys::signal : endkeys::exit, std::to_string(end.status));
    if (end.refusedTooLarge)
        addEndLine(payload, endkeys::refused, endkeys::tooLarge);
    addEndLine(payload, endkeys::ranMs, std::to_string(end.ranMs));
    addEndLine(payload, endkeys::result, end.result);
    if (!end.failure.empty())
        addEndLine(payload, endkeys::failure, end.failure);
    if (end.firmwareBytes >= 0)
        addEndLine(payload, endkeys::firmwareBytes, std::to_string(end.firmwareBytes));
    if (!end.firmwareSha256.empty())
        addEndLine(payload, endkeys::firmwareSha256, end.firmwareSha256);
    if (end.firmwareChanged)
        addEndLine(payload, endkeys::firmwareChanged, endkeys::yes);
    if (end.unplugged)
        addEndLine(payload, endkeys::unplugged, endkeys::yes);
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

// Whatever the payload holds: a run whose end says nothing is one that started, ended, and wrote
// nothing known.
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
            end.result = value;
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
        }
    }
    return end;
}

} // namespace relay::protocol
