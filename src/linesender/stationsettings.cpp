#include "stationsettings.h"

#include "statusmessage.h"

namespace linesender {

StationSettings readStationSettings(const std::string &clientSuffix)
{
    StationSettings settings;
    station::StationRead read = station::readStation();
    if (read.state == station::StationRead::State::Refused) {
        settings.outcome = StationSettings::Outcome::Refused;
        settings.problem = lineoutbox::SenderProblem::StationRefused;
        return settings;
    }
    if (read.state == station::StationRead::State::Absent || !read.station.broker)
        return settings;
    const station::Broker &broker = *read.station.broker;
    settings.broker.host = broker.host;
    settings.broker.port = broker.port;
    settings.broker.tls = broker.tls;
    settings.broker.caFile = broker.caFile;
    if (!broker.credentialsFile.empty()) {
        const station::Credentials credentials = station::readCredentials(broker.credentialsFile, station::trustedAdministrator());
        if (!credentials.problem.empty()) {
            settings.outcome = StationSettings::Outcome::Refused;
            settings.problem = lineoutbox::SenderProblem::CredentialsUnusable;
            return settings;
        }
        settings.broker.withCredentials = true;
        settings.broker.user = credentials.user;
        settings.broker.password = credentials.password;
    }
    settings.broker.clientId = "quellart-" + read.station.name + '-' + clientSuffix;
    settings.broker.willTopic = station::stationTopic(broker, read.station, "status");
    settings.broker.willMessage = offlineMessage();
    settings.station = std::move(read.station);
    settings.outcome = StationSettings::Outcome::Usable;
    return settings;
}

} // namespace linesender
