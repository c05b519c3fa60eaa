#pragma once

#include "brokersettings.h"
#include "senderstate.h"
#include "tlsalertwatch.h"

#include <functional>

struct mosquitto;
struct mosquitto_message;

namespace brokerlink {

// One connection to the line's broker, from its start to its loss: a libmosquitto client made with
// the settings' TLS, credentials, session and last will, driven by its owner's thread through
// step() (libmosquitto starts no thread of its own), made anew for each attempt. It tells why a
// connection failed: the broker unreachable, the credentials refused, or the broker's certificate
// refused. The owner publishes or subscribes through client() and hears back through the hooks.
class BrokerConnection
{
public:
    explicit BrokerConnection(const BrokerSettings &settings);
    ~BrokerConnection();
    BrokerConnection(const BrokerConnection &) = delete;
    BrokerConnection &operator=(const BrokerConnection &) = delete;

    // Starts connecting, without waiting for the broker where libmosquitto allows it; false when
    // that failed at once.
    bool connect();
    // The socket to wait on, -1 while there is none, and whether it is to be waited on for writing.
    int socket() const;
    bool wantsToWrite() const;
    // Does what the socket allows, waiting for it at most waitMs: the handshake, reading the
    // broker's packets, writing what is queued, keeping the connection alive. false once the
    // connection is lost.
    bool step(int waitMs = 0);
    // Whether the broker accepted the connection.
    bool accepted() const { return m_accepted; }
    // Why the connection failed or was lost.
    lineoutbox::SenderProblem failure() const;
    // Ends the connection cleanly: the broker publishes no last will.
    void disconnect();

    // The client, to publish or subscribe on; null when libmosquitto could not make one.
    mosquitto *client() const { return m_client; }

    // Called from within step() as the broker accepts the connection, acknowledges a publication
    // (its message id), or delivers a message.
    std::function<void()> onAccepted;
    std::function<void(int)> onPublished;
    std::function<void(const mosquitto_message &)> onMessage;

private:
    // Listens to the TLS handshake, once libmosquitto has begun it.
    void watchHandshake();
    static void connected(mosquitto *client, void *self, int code);
    static void published(mosquitto *client, void *self, int messageId);
    static void received(mosquitto *client, void *self, const mosquitto_message *message);
    static void logged(mosquitto *client, void *self, int level, const char *message);

    const BrokerSettings &m_settings;
    TlsAlertWatch m_tls;
    mosquitto *m_client = nullptr;
    bool m_accepted = false;
    int m_refusal = 0; // the broker's CONNACK return code, when it refused
    bool m_certificateUnverified = false; // OpenSSL said so, of a handshake made the blocking way
};

} // namespace brokerlink
