#pragma once

#include "brokersettings.h"
#include "senderstate.h"
#include "station.h"

#include <string>
#include <sys/types.h>

namespace brokerlink {

// The broker the station file names and how it is reached, for whoever connects to it: read anew
// before each connection attempt, so that an administrator's fix takes effect without a restart.
struct BrokerAccess
{
    enum class Outcome {
        NoBroker, // no station file, or one without a broker
        Refused,  // problem says which file could not be used, detail why
        Usable,
    };
    Outcome outcome = Outcome::NoBroker;
    lineoutbox::SenderProblem problem = lineoutbox::SenderProblem::None;
    std::string detail;
    station::Station station;
    // The address, TLS and credentials; the caller names its client id, session and last will.
    BrokerSettings broker;
};

// From the station file as read, with the credentials file it names, trusted as from administrator.
BrokerAccess brokerAccess(station::StationRead read, uid_t administrator);

} // namespace brokerlink
