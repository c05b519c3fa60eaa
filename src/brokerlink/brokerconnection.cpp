#include "brokerconnection.h"

#include "boundedconnect.h"

#include <cstring>
#include <mosquitto.h>

namespace brokerlink {

namespace {

// The CONNACK return codes of MQTT 3.1.1 that refuse the user: bad user name or password, not
// authorised.
constexpr int badUserNameOrPassword = 4;
constexpr int notAuthorised = 5;
constexpr int keepAliveSeconds = 30;
constexpr char systemCertificates[] = "/etc/ssl/certs";

} // namespace

BrokerConnection::BrokerConnection(const BrokerSettings &settings)
    : m_settings(settings)
    , m_client(mosquitto_new(settings.clientId.c_str(), settings.cleanSession, this))
{
    if (!m_client)
        return;
    mosquitto_connect_callback_set(m_client, connected);
    mosquitto_log_callback_set(m_client, logged);
    mosquitto_publish_callback_set(m_client, published);
    mosquitto_message_callback_set(m_client, received);
    mosquitto_int_option(m_client, MOSQ_OPT_TCP_NODELAY, 1);
    if (!settings.willTopic.empty())
        mosquitto_will_set(m_client, settings.willTopic.c_str(), int(settings.willMessage.size()), settings.willMessage.data(), 1, true);
    if (settings.withCredentials)
        mosquitto_username_pw_set(m_client, settings.user.c_str(), settings.password.c_str());
    if (settings.tls) {
        const bool ownCa = !settings.caFile.empty();
        mosquitto_tls_set(m_client, ownCa ? settings.caFile.c_str() : nullptr, ownCa ? nullptr : systemCertificates, nullptr,
                          nullptr, nullptr);
        mosquitto_tls_opts_set(m_client, 1, "tlsv1.2", nullptr);
        mosquitto_tls_insecure_set(m_client, false);
    }
}

BrokerConnection::~BrokerConnection()
{
    if (m_client)
        mosquitto_destroy(m_client);
}

bool BrokerConnection::connect()
{
    if (!m_client)
        return false;
    int result = mosquitto_connect_async(m_client, m_settings.host.c_str(), m_settings.port, keepAliveSeconds);
    // libmosquitto from 2.0.20 on refuses to begin TLS on a connection still being made, as
    // connect_async makes it: there it is made the blocking way, within a bound.
    if (result == MOSQ_ERR_TLS && m_settings.tls)
        result = connectWithin(m_client, m_settings.host, m_settings.port, keepAliveSeconds);
    if (result != MOSQ_ERR_SUCCESS)
        return false;
    watchHandshake();
    return true;
}

void BrokerConnection::watchHandshake()
{
    // The handshake begins once the TCP connection is made: at once on a near broker, in a later
    // step on a slow one. The broker's certificate comes with its answer, a step later still.
    m_tls.watch(static_cast<SSL *>(mosquitto_ssl_get(m_client)));
}

int BrokerConnection::socket() const
{
    return m_client ? mosquitto_socket(m_client) : -1;
}

bool BrokerConnection::wantsToWrite() const
{
    return m_client && mosquitto_want_write(m_client);
}

bool BrokerConnection::step(int waitMs)
{
    // libmosquitto's own select(): it alone knows the steps of a connection in progress, and what
    // TLS holds already read.
    if (!m_client)
        return false;
    const bool alive = mosquitto_loop(m_client, waitMs, 1) == MOSQ_ERR_SUCCESS;
    watchHandshake();
    return alive;
}

lineoutbox::SenderProblem BrokerConnection::failure() const
{
    if (m_refusal == badUserNameOrPassword || m_refusal == notAuthorised)
        return lineoutbox::SenderProblem::CredentialsRefused;
    if (m_tls.certificateRefused() || m_certificateUnverified)
        return lineoutbox::SenderProblem::CertificateRefused;
    return lineoutbox::SenderProblem::Unreachable;
}

void BrokerConnection::disconnect()
{
    if (!m_client)
        return;
    mosquitto_disconnect(m_client);
    step();
}

void BrokerConnection::connected(mosquitto *, void *self, int code)
{
    auto *connection = static_cast<BrokerConnection *>(self);
    connection->m_accepted = code == 0;
    connection->m_refusal = code;
    if (connection->m_accepted && connection->onAccepted)
        connection->onAccepted();
}

void BrokerConnection::logged(mosquitto *, void *self, int level, const char *message)
{
    // A handshake made the blocking way ends before its alerts can be listened to; libmosquitto
    // reports OpenSSL's reason.
    if ((level & MOSQ_LOG_ERR) && message && std::strstr(message, "certificate verify failed"))
        static_cast<BrokerConnection *>(self)->m_certificateUnverified = true;
}

void BrokerConnection::published(mosquitto *, void *self, int messageId)
{
    if (auto *connection = static_cast<BrokerConnection *>(self); connection->onPublished)
        connection->onPublished(messageId);
}

void BrokerConnection::received(mosquitto *, void *self, const mosquitto_message *message)
{
    if (auto *connection = static_cast<BrokerConnection *>(self); connection->onMessage && message)
        connection->onMessage(*message);
}

} // namespace brokerlink
