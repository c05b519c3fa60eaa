#include "portstate.h"

#include "jsontext.h"
#include "linefolder.h"
#include "resultmessage.h"
#include "station.h"
#include "wholefile.h"

#include <algorithm>
#include <unistd.h>

namespace lineoutbox {

std::string portStateMessage(std::string_view port, const PortState &state)
{
    std::string message = "{\"schema\":" + std::to_string(messageSchema) + ",\"port\":" + jsonString(port) + ",\"state\":";
    switch (state.phase) {
    case PortState::Phase::Idle:
        return message + "\"idle\"}";
    case PortState::Phase::Writing:
        return message + "\"writing\",\"percent\":" + std::to_string(std::clamp(state.percent, 0, 100)) + '}';
    case PortState::Phase::Done:
        break;
    }
    return message + "\"done\",\"result\":" + jsonString(state.result) + ",\"run_id\":" + jsonString(state.runId) + '}';
}

bool isPortFileName(std::string_view name)
{
    return !name.empty() && name.front() != '.';
}

std::string writePortState(const LineFolder &folder, std::string_view port, const PortState &state)
{
    if (folder.portsDescriptor() < 0)
        return folder.problem();
    const std::string level = station::portTopicLevel(port);
    if (!isPortFileName(level))
        return "the port " + std::string(port) + " has no name a file of the line folder can have";
    // A name of this process's own: two relays may end runs on the same port at once.
    const std::string temporary = '.' + level + '.' + std::to_string(getpid()) + ".put";
    // A live state, gone with the session: not synced, so that the relay, which writes it between
    // two reads of the tool's output, never waits on the disk for it.
    return writeWholeFile(folder.portsDescriptor(), temporary, level, portStateMessage(port, state), false, false);
}

std::optional<std::string> readPortState(const LineFolder &folder, const std::string &level)
{
    if (folder.portsDescriptor() < 0 || !isPortFileName(level))
        return std::nullopt;
    return readOwnFile(folder.portsDescriptor(), level);
}

std::vector<std::pair<std::string, std::string>> readPortStates(const LineFolder &folder)
{
    std::vector<std::pair<std::string, std::string>> states;
    if (folder.portsDescriptor() < 0)
        return states;
    for (const std::string &name : entryNames(folder.portsDescriptor(), isPortFileName)) {
        if (std::optional<std::string> message = readOwnFile(folder.portsDescriptor(), name))
            states.emplace_back(name, std::move(*message));
    }
    std::sort(states.begin(), states.end());
    return states;
}

} // namespace lineoutbox
