#pragma once

#include <string>

namespace brokerlink {

// What a connection to the line's broker is made with.
struct BrokerSettings
{
    std::string host;
    int port = 8883;
    bool tls = true;
    std::string caFile; // empty: the system's CAs
    bool withCredentials = false;
    std::string user;
    std::string password;
    std::string clientId;
    // false: the broker keeps the session, its subscriptions and what arrives for them, while the
    // client is away.
    bool cleanSession = true;
    // The retained message the broker publishes when the connection is lost without a word; none
    // where the topic is empty.
    std::string willTopic;
    std::string willMessage;
};

} // namespace brokerlink
