/*
 * Turns a station file already read into broker settings or a reason for refusal, reading the
 * credentials file on the way if one is named.
 */
#include "brokeraccess.h"

#include <utility>

namespace brokerlink {

BrokerAccess brokerAccess(station::StationRead read, uid_t administrator)
{
    BrokerAccess access;
    if (read.state == station::StationRead::State::Refused) {
        access.outcome = BrokerAccess::Outcome::Refused;
        access.problem = lineoutbox::SenderProblem::StationRefused;
        access.detail = std::move(read.problem);
        return access;
    }
    // The outcome keeps its default, NoBroker, for a missing file and for a station without a
    // broker alike.
    if (read.state == station::StationRead::State::Absent || !read.station.broker)
        return access;
    // Refers into read.station, so the station may be moved out only after the last use of this.
    const station::Broker &broker = *read.station.broker;
    access.broker.host = broker.host;
    access.broker.port = broker.port;
    access.broker.tls = broker.tls;
    access.broker.caFile = broker.caFile;
    if (!broker.credentialsFile.empty()) {
        station::Credentials credentials = station::readCredentials(broker.credentialsFile, administrator);
        if (!credentials.problem.empty()) {
            access.outcome = BrokerAccess::Outcome::Refused;
            access.problem = lineoutbox::SenderProblem::CredentialsUnusable;
            access.detail = std::move(credentials.problem);
            // The address is already filled in here, so callers have to go by the outcome, not by
            // the broker's fields.
            return access;
        }
        access.broker.withCredentials = true;
        access.broker.user = std::move(credentials.user);
        access.broker.password = std::move(credentials.password);
    }
    access.station = std::move(read.station);
    access.outcome = BrokerAccess::Outcome::Usable;
    return access;
}

} // namespace brokerlink
