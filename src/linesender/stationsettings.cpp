/*
 * Turns the station file and its credentials into the settings for one connection attempt, adding
 * the client id and the last will.
 */
#include "stationsettings.h"

#include "statusmessage.h"

namespace linesender {

StationSettings readStationSettings(const std::string &clientSuffix)
{
    StationSettings settings = brokerlink::brokerAccess(station::readStation(), station::trustedAdministrator());
    // Outcomes other than Usable leave here, before the broker is dereferenced below.
    if (settings.outcome != StationSettings::Outcome::Usable)
        return settings;
    const station::Broker &broker = *settings.station.broker;
    settings.broker.clientId = "quellart-" + settings.station.name + '-' + clientSuffix;
    settings.broker.willTopic = station::stationTopic(broker, settings.station, "status");
    settings.broker.willMessage = offlineMessage();
    return settings;
}

} // namespace linesender
