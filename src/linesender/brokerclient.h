#pragma once

#include "brokerconnection.h"
#include "brokersettings.h"
#include "senderstate.h"

#include <string>
#include <string_view>
#include <vector>

namespace linesender {

using brokerlink::BrokerSettings;

// How many results are sent before their acknowledgements: enough that the round trips overlap,
// few enough that what a lost connection leaves unacknowledged is soon sent again.
constexpr unsigned int resultsInFlight = 1000;

// The sender's connection to the broker: driven by the sender's own poll loop (nothing of it runs in
// another thread), made anew for each attempt, so that nothing of a lost connection is resent
// behind the sender's back. It subscribes to nothing: nothing from the network is taken in beyond
// the broker's acknowledgements.
class BrokerClient
{
public:
    explicit BrokerClient(const BrokerSettings &settings);
    BrokerClient(const BrokerClient &) = delete;
    BrokerClient &operator=(const BrokerClient &) = delete;

    // Starts connecting without waiting for the broker; false when that failed at once.
    bool connect() { return m_connection.connect(); }
    // The socket to wait on, -1 while there is none, and whether it is to be waited on for writing.
    int socket() const { return m_connection.socket(); }
    bool wantsToWrite() const { return m_connection.wantsToWrite(); }
    // Does what the socket allows without waiting. false once the connection is lost.
    bool step() { return m_connection.step(); }
    // Whether the broker accepted the connection.
    bool connected() const { return m_connection.accepted(); }
    // Publishes at QoS 1; the message id, or -1 when it could not be queued.
    int publish(const std::string &topic, std::string_view message, bool retain);
    // The ids of the messages the broker acknowledged since the last call.
    std::vector<int> takeAcknowledged();
    // Why the connection failed or was lost.
    lineoutbox::SenderProblem failure() const { return m_connection.failure(); }
    // Ends the connection cleanly: the broker publishes no last will.
    void disconnect() { m_connection.disconnect(); }

private:
    brokerlink::BrokerConnection m_connection;
    std::vector<int> m_acknowledged;
};

} // namespace linesender
