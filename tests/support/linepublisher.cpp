/*
 * Publishes to the broker through libmosquitto and turns its asynchronous answers into blocking
 * calls. start() sets up the client, connects and starts the library's network thread. The
 * callbacks on that thread record the outcome under m_mutex and signal m_changed, on which start()
 * and publish() wait. publish() needs a start() that has succeeded.
 */
#include "linepublisher.h"

#include "mosquittobroker.h"

#include <mosquitto.h>

#include <chrono>

namespace {

constexpr auto waitLimit = std::chrono::seconds(15);
constexpr int keepAliveSeconds = 30;

} // namespace

LinePublisher::LinePublisher(const MosquittoBroker &broker, const QString &clientId)
    : m_broker(broker)
    , m_clientId(clientId.toUtf8())
{
    // A static local runs its initialiser once per process, however many publishers are made.
    static const int initialised = mosquitto_lib_init();
    Q_UNUSED(initialised);
}

LinePublisher::~LinePublisher()
{
    if (!m_client)
        return;
    // The order matters: the goodbye goes first so that the broker drops the will, and the client
    // is destroyed only after its thread has stopped, since the callbacks use this object.
    mosquitto_disconnect(m_client);
    mosquitto_loop_stop(m_client, true);
    mosquitto_destroy(m_client);
}

void LinePublisher::setWill(const QString &topic, const QByteArray &payload)
{
    m_willTopic = topic.toUtf8();
    m_willPayload = payload;
}

void LinePublisher::dropConnection()
{
    if (!m_client)
        return;
    // Destroyed without mosquitto_disconnect: the socket closes with no DISCONNECT packet.
    mosquitto_loop_stop(m_client, true);
    mosquitto_destroy(m_client);
    // Leaves nothing for the destructor or a second call to free.
    m_client = nullptr;
}

bool LinePublisher::start()
{
    // Passing this lets the static callbacks find their object again as self.
    m_client = mosquitto_new(m_clientId.constData(), true, this);
    if (!m_client) {
        m_problem = QStringLiteral("mosquitto_new failed");
        return false;
    }
    mosquitto_connect_callback_set(m_client, &LinePublisher::connected);
    mosquitto_publish_callback_set(m_client, &LinePublisher::published);
    mosquitto_int_option(m_client, MOSQ_OPT_TCP_NODELAY, 1);
    // The will, the user and the CA have to be set before connecting, because the will and the
    // user travel in the CONNECT packet and TLS starts ahead of it. The will goes out at QoS 1,
    // retained.
    if (!m_willTopic.isEmpty())
        mosquitto_will_set(m_client, m_willTopic.constData(), int(m_willPayload.size()), m_willPayload.constData(), 1, true);
    const MosquittoBroker::Settings &settings = m_broker.settings();
    if (!settings.user.isEmpty())
        mosquitto_username_pw_set(m_client, settings.user.toUtf8().constData(), settings.password.toUtf8().constData());
    if (settings.transport == MosquittoBroker::Transport::Tls)
        mosquitto_tls_set(m_client, m_broker.caFile().toUtf8().constData(), nullptr, nullptr, nullptr, nullptr);
    // Over TLS the library also checks this host against the names in the broker's certificate.
    const QByteArray host = settings.transport == MosquittoBroker::Transport::Tls ? "localhost" : "127.0.0.1";
    int result = mosquitto_connect(m_client, host.constData(), m_broker.port(), keepAliveSeconds);
    if (result == MOSQ_ERR_SUCCESS)
        result = mosquitto_loop_start(m_client);
    if (result != MOSQ_ERR_SUCCESS) {
        m_problem = QStringLiteral("cannot connect to the broker: %1").arg(QString::fromUtf8(mosquitto_strerror(result)));
        return false;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    // A successful mosquitto_connect does not yet mean that the broker has agreed; its answer
    // comes through connected(). A refusal ends the wait early, and a 0 in the problem text means
    // that no answer came in time.
    if (m_changed.wait_for(lock, waitLimit, [this] { return m_connected || m_refusal != 0; }) && m_connected)
        return true;
    m_problem = QStringLiteral("the broker did not accept the connection (%1)").arg(m_refusal);
    return false;
}

bool LinePublisher::publish(const QString &topic, const QByteArray &payload, bool retain)
{
    int id = 0;
    // Held across the call, so that an acknowledgement cannot come before its id is known.
    std::unique_lock<std::mutex> lock(m_mutex);
    const int result = mosquitto_publish(m_client, &id, topic.toUtf8().constData(), int(payload.size()), payload.constData(), 1, retain);
    if (result != MOSQ_ERR_SUCCESS) {
        m_problem = QStringLiteral("cannot publish: %1").arg(QString::fromUtf8(mosquitto_strerror(result)));
        return false;
    }
    // Waiting releases the mutex, which lets published() in. Erasing the id uses the
    // acknowledgement up, so it cannot count for a later message given the same id.
    if (m_changed.wait_for(lock, waitLimit, [&] { return m_acknowledged.erase(id) > 0; }))
        return true;
    m_problem = QStringLiteral("the broker did not acknowledge message %1").arg(id);
    return false;
}

// The callbacks run on libmosquitto's own thread.

void LinePublisher::connected(struct mosquitto *, void *self, int result)
{
    auto *publisher = static_cast<LinePublisher *>(self);
    const std::lock_guard<std::mutex> lock(publisher->m_mutex);
    if (result == 0)
        publisher->m_connected = true;
    else
        publisher->m_refusal = result;
    publisher->m_changed.notify_all();
}

void LinePublisher::published(struct mosquitto *, void *self, int messageId)
{
    auto *publisher = static_cast<LinePublisher *>(self);
    const std::lock_guard<std::mutex> lock(publisher->m_mutex);
    publisher->m_acknowledged.insert(messageId);
    publisher->m_changed.notify_all();
}
