#pragma once

#include "brokeraccess.h"

#include <string>

namespace linesender {

// What the station file and its credentials file say the sender is to connect with.
using StationSettings = brokerlink::BrokerAccess;

// Read anew before each connection attempt. clientSuffix: the random part of the client id, one for
// the sender's life, so that a connection made anew takes over the broker's session of the one lost.
StationSettings readStationSettings(const std::string &clientSuffix);

} // namespace linesender
