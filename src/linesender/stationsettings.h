#pragma once

#include "brokerclient.h"
#include "senderstate.h"
#include "station.h"

#include <string>

namespace linesender {

// What the station file and its credentials file say the sender is to connect with, read anew before
// each connection attempt, so that an administrator's fix takes effect without a restart.
struct StationSettings
{
    enum class Outcome {
        NoBroker, // no station file, or one without a broker: nothing to send
        Refused,  // problem says which file could not be used
        Usable,
    };
    Outcome outcome = Outcome::NoBroker;
    lineoutbox::SenderProblem problem = lineoutbox::SenderProblem::None;
    station::Station station;
    BrokerSettings broker;
};

// clientSuffix: the random part of the client id, one for the sender's life, so that a connection
// made anew takes over the broker's session of the one lost.
StationSettings readStationSettings(const std::string &clientSuffix);

} // namespace linesender
