#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lineoutbox {

class LineFolder;

// A port's live state, as the line sees it on <prefix>/<station>/ports/<port level>.
struct PortState
{
    enum class Phase { Idle, Writing, Done };
    Phase phase = Phase::Idle;
    int percent = 0;    // Writing: how far, 0 to 100
    std::string result; // Done: the verdict, as the bench log words it ("written", ...)
    std::string runId;  // Done: the run whose result it is
};

// The state as its JSON message: {"schema":1,"port":"/dev/ttyUSB0","state":"idle"},
// {...,"state":"writing","percent":42}, {...,"state":"done","result":"written","run_id":"..."}.
std::string portStateMessage(std::string_view port, const PortState &state);

// Writes the port's message whole into the line folder's ports/<port level> (station::portTopicLevel),
// for this PC's line view to read and, on a station with a broker, the sender to publish; returns why
// it could not, empty when written. Each relay writes the ports it runs the tool on.
std::string writePortState(const LineFolder &folder, std::string_view port, const PortState &state);

// Every port's file in ports/: (its port level, its message). Temporary files are passed over.
std::vector<std::pair<std::string, std::string>> readPortStates(const LineFolder &folder);
// The message in ports/<level>; nullopt when there is no such port file.
std::optional<std::string> readPortState(const LineFolder &folder, const std::string &level);
// Whether the name in ports/ is a port's file rather than a write in progress.
bool isPortFileName(std::string_view name);

} // namespace lineoutbox
