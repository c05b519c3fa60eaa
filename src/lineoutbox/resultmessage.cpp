/*
 * Turns one bench log line into a JSON object in two steps: a table pairs each key with a value
 * already written as JSON, then a loop joins the pairs in table order. The helpers decide where an
 * unknown fact becomes null.
 */
#include "resultmessage.h"

#include "jsontext.h"

#include <optional>
#include <utility>

namespace lineoutbox {

namespace {

std::string textOrNull(const std::string &text)
{
    // Empty text stands for an unknown fact, so a reader gets null and never an empty string for
    // these keys.
    return text.empty() ? std::string("null") : jsonString(text);
}

std::string numberOrNull(const std::optional<long long> &number)
{
    // Zero is a known number and is written as 0; only an absent one becomes null.
    return number ? std::to_string(*number) : std::string("null");
}

} // namespace

std::string resultMessage(const runlog::BenchLine &line, std::string_view station, std::string_view runId)
{
    const std::string seconds = runlog::seconds(line.centiseconds);
    // The values go into the message as they stand, so text must be quoted and escaped here, while
    // the seconds stay unquoted to be a JSON number.
    const std::pair<const char *, std::string> fields[] = {
        {"station", jsonString(station)},
        {"run_id", jsonString(runId)},
        {"started", textOrNull(line.started)},
        {"seconds", seconds.empty() ? std::string("null") : seconds},
        {"result", textOrNull(line.result)},
        {"port", textOrNull(line.port)},
        {"adapter_location", textOrNull(line.adapterLocation)},
        {"adapter_serial", textOrNull(line.adapterSerial)},
        {"device_id", textOrNull(line.deviceId)},
        {"device_name", textOrNull(line.deviceName)},
        {"firmware", textOrNull(line.firmware)},
        {"firmware_bytes", numberOrNull(line.firmwareBytes)},
        {"firmware_sha256", textOrNull(line.firmwareSha256)},
        {"bytes_written", numberOrNull(line.bytesWritten)},
        {"bytes_verified", numberOrNull(line.bytesVerified)},
        {"failure", textOrNull(line.failure)},
        {"cause", textOrNull(line.cause)},
        {"record", textOrNull(line.record)},
        {"serial", textOrNull(line.serial)},
        {"serial_state", textOrNull(line.serialState)},
        {"written_sha256", textOrNull(line.writtenSha256)},
    };
    std::string message = "{\"schema\":" + std::to_string(messageSchema);
    // The schema is already in the message, so each field can start with a comma without a special
    // case for the first.
    for (const auto &[key, value] : fields)
        message += std::string(",\"") + key + "\":" + value;
    return message + '}';
}

} // namespace lineoutbox
