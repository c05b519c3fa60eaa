#pragma once

#include "senderstate.h"
#include "tlsalertwatch.h"

#include <string>
#include <string_view>
#include <vector>

struct mosquitto;

namespace linesender {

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
    std::string willTopic;
    std::string willMessage;
};

// How many results are sent before their acknowledgements: enough that the round trips overlap,
// few enough that what a lost connection leaves unacknowledged is soon sent again.
constexpr unsigned int resultsInFlight = 1000;

// One connection to the broker, from its start to its loss: a libmosquitto client driven by the
// sender's own poll loop (nothing of it runs in another thread), made anew for each attempt, so that
// nothing of a lost connection is resent behind the sender's back. It subscribes to nothing:
// nothing from the network is taken in beyond the broker's acknowledgements.
class BrokerClient
{
public:
    explicit BrokerClient(const BrokerSettings &settings);
    ~BrokerClient();
    BrokerClient(const BrokerClient &) = delete;
    BrokerClient &operator=(const BrokerClient &) = delete;

    // Starts connecting without waiting for the broker; false when that failed at once.
    bool connect();
    // The socket to wait on, -1 while there is none, and whether it is to be waited on for writing.
    int socket() const;
    bool wantsToWrite() const;
    // Does what the socket allows without waiting: the handshake, reading the broker's packets,
    // writing what is queued, keeping the connection alive. false once the connection is lost.
    bool step();
    // Whether the broker accepted the connection.
    bool connected() const { return m_accepted; }
    // Publishes at QoS 1; the message id, or -1 when it could not be queued.
    int publish(const std::string &topic, std::string_view message, bool retain);
    // The ids of the messages the broker acknowledged since the last call.
    std::vector<int> takeAcknowledged();
    // Why the connection failed or was lost.
    lineoutbox::SenderProblem failure() const;
    // Ends the connection cleanly: the broker publishes no last will.
    void disconnect();

private:
    // Listens to the TLS handshake, once libmosquitto has begun it.
    void watchHandshake();
    static void onConnect(mosquitto *client, void *self, int code);
    static void onPublish(mosquitto *client, void *self, int messageId);
    static void onLog(mosquitto *client, void *self, int level, const char *message);

    const BrokerSettings &m_settings;
    TlsAlertWatch m_tls;
    mosquitto *m_client = nullptr;
    bool m_accepted = false;
    int m_refusal = 0; // the broker's CONNACK return code, when it refused
    bool m_certificateUnverified = false; // OpenSSL said so, of a handshake made the blocking way
    std::vector<int> m_acknowledged;
};

} // namespace linesender
