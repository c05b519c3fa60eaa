#include "brokerclient.h"


#include <csignal>
#include <cstring>
#include <mosquitto.h>
#include <unistd.h>

namespace linesender {

namespace {

// The CONNACK return codes of MQTT 3.1.1 that refuse the user: bad user name or password, not
// authorised.
constexpr int badUserNameOrPassword = 4;
constexpr int notAuthorised = 5;
constexpr int keepAliveSeconds = 30;
constexpr char systemCertificates[] = "/etc/ssl/certs";
// How long a connection made the blocking way may take, handshake and all.
constexpr unsigned blockingConnectSeconds = 5;

extern "C" void interruptOnly(int) {}

// libmosquitto from 2.0.20 on refuses to begin TLS on a connection still being made, as
// connect_async makes it; there the connection is made the blocking way, and a broker that takes
// the connection and says nothing is given up after blockingConnectSeconds: the alarm interrupts
// the wait, as nothing else can reach into libmosquitto's.
int connectWithin(mosquitto *client, const char *host, int port)
{
    struct sigaction interrupt = {};
    interrupt.sa_handler = interruptOnly;
    sigemptyset(&interrupt.sa_mask);
    struct sigaction earlier = {};
    sigaction(SIGALRM, &interrupt, &earlier);
    alarm(blockingConnectSeconds);
    const int result = mosquitto_connect(client, host, port, keepAliveSeconds);
    alarm(0);
    sigaction(SIGALRM, &earlier, nullptr);
    return result;
}

} // namespace

BrokerClient::BrokerClient(const BrokerSettings &settings)
    : m_settings(settings)
    , m_client(mosquitto_new(settings.clientId.c_str(), true, this))
{
    if (!m_client)
        return;
    mosquitto_connect_callback_set(m_client, onConnect);
    mosquitto_log_callback_set(m_client, onLog);
    mosquitto_publish_callback_set(m_client, onPublish);
    mosquitto_max_inflight_messages_set(m_client, resultsInFlight);
    mosquitto_int_option(m_client, MOSQ_OPT_TCP_NODELAY, 1);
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

BrokerClient::~BrokerClient()
{
    if (m_client)
        mosquitto_destroy(m_client);
}

bool BrokerClient::connect()
{
    if (!m_client)
        return false;
    int result = mosquitto_connect_async(m_client, m_settings.host.c_str(), m_settings.port, keepAliveSeconds);
    if (result == MOSQ_ERR_TLS && m_settings.tls)
        result = connectWithin(m_client, m_settings.host.c_str(), m_settings.port);
    if (result != MOSQ_ERR_SUCCESS)
        return false;
    watchHandshake();
    return true;
}

void BrokerClient::watchHandshake()
{
    // The handshake begins once the TCP connection is made: at once on a near broker, in a later
    // step on a slow one. The broker's certificate comes with its answer, a step later still.
    m_tls.watch(static_cast<SSL *>(mosquitto_ssl_get(m_client)));
}

int BrokerClient::socket() const
{
    return m_client ? mosquitto_socket(m_client) : -1;
}

bool BrokerClient::wantsToWrite() const
{
    return m_client && mosquitto_want_write(m_client);
}

bool BrokerClient::step()
{
    // Its own select() without waiting: it alone knows the steps of a connection in progress, and
    // what TLS holds already read.
    if (!m_client)
        return false;
    const bool alive = mosquitto_loop(m_client, 0, 1) == MOSQ_ERR_SUCCESS;
    watchHandshake();
    return alive;
}

int BrokerClient::publish(const std::string &topic, std::string_view message, bool retain)
{
    int id = -1;
    if (!m_client || mosquitto_publish(m_client, &id, topic.c_str(), int(message.size()), message.data(), 1, retain) != MOSQ_ERR_SUCCESS)
        return -1;
    return id;
}

std::vector<int> BrokerClient::takeAcknowledged()
{
    std::vector<int> acknowledged;
    acknowledged.swap(m_acknowledged);
    return acknowledged;
}

lineoutbox::SenderProblem BrokerClient::failure() const
{
    if (m_refusal == badUserNameOrPassword || m_refusal == notAuthorised)
        return lineoutbox::SenderProblem::CredentialsRefused;
    if (m_tls.certificateRefused() || m_certificateUnverified)
        return lineoutbox::SenderProblem::CertificateRefused;
    return lineoutbox::SenderProblem::Unreachable;
}

void BrokerClient::disconnect()
{
    if (!m_client)
        return;
    mosquitto_disconnect(m_client);
    step();
}

void BrokerClient::onConnect(mosquitto *, void *self, int code)
{
    auto *client = static_cast<BrokerClient *>(self);
    client->m_accepted = code == 0;
    client->m_refusal = code;
}

void BrokerClient::onLog(mosquitto *, void *self, int level, const char *message)
{
    // A handshake made the blocking way ends before its alerts can be listened to; libmosquitto
    // reports OpenSSL's reason.
    if ((level & MOSQ_LOG_ERR) && message && std::strstr(message, "certificate verify failed"))
        static_cast<BrokerClient *>(self)->m_certificateUnverified = true;
}

void BrokerClient::onPublish(mosquitto *, void *self, int messageId)
{
    static_cast<BrokerClient *>(self)->m_acknowledged.push_back(messageId);
}

} // namespace linesender
