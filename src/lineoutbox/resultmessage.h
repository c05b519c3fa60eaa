#pragma once

#include "benchlog.h"

#include <string>
#include <string_view>

namespace lineoutbox {

// The version of the messages' layout, in every message: a consumer that reads one it does not know
// can tell.
constexpr int messageSchema = 1;

// One run's result as the line receives it: a JSON object, with "schema", "station" and "run_id",
// then every fact of the bench log's line under its own key (started, seconds, result, port,
// adapter_location, adapter_serial, device_id, device_name, firmware, firmware_bytes,
// firmware_sha256, bytes_written, bytes_verified, failure, cause, record, serial, serial_state,
// written_sha256). Numbers are JSON numbers, the
// seconds with two decimals, and a fact that is not known is null. Built from the very line the
// bench log is written from, so that both say the same.
std::string resultMessage(const runlog::BenchLine &line, std::string_view station, std::string_view runId);

} // namespace lineoutbox
