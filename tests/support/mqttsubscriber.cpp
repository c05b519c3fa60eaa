/*
 * Wraps a libmosquitto client whose network loop runs on the library's own thread. Once connected,
 * a callback asks for the subscription; its confirmation sets a flag that start() waits for, and
 * each arriving message is added to a list. m_mutex guards the flag, the refusal code and the list
 * between that thread and the test's. The waiting methods poll under QTest, so the test's events
 * are still handled meanwhile.
 */
#include "mqttsubscriber.h"

#include "mosquittobroker.h"

#include <QTest>

#include <mosquitto.h>
#include <time.h>

namespace {

constexpr int subscribeTimeoutMs = 15000;
constexpr int keepAliveSeconds = 30;

// libmosquitto is set up once for the whole test program, and never cleaned up: a test may still
// hold a client when another starts.
void initialiseLibrary()
{
    // A local static is initialised once, on the first call, even if several threads get here
    // together.
    static const int initialised = mosquitto_lib_init();
    Q_UNUSED(initialised);
}

} // namespace

// The broker is held by reference and asked for its port and settings at each start(), so it must
// still exist then and have been started before.
MqttSubscriber::MqttSubscriber(const MosquittoBroker &broker, const QString &topicFilter, const QString &clientId)
    : m_broker(broker)
    , m_topicFilter(topicFilter)
    , m_clientId(clientId.toUtf8())
{
    initialiseLibrary();
}

MqttSubscriber::~MqttSubscriber()
{
    stop();
}

bool MqttSubscriber::start()
{
    m_problem.clear();
    if (m_client)
        return true;
    // Resets what the last connection left; the library's thread does not run yet, so no lock is
    // needed. m_messages is kept, so messages pile up over restarts.
    m_subscribed = false;
    m_refusal = 0;
    // false turns the clean session off, which makes the session persistent. The last argument
    // comes back to the callbacks as self.
    m_client = mosquitto_new(m_clientId.constData(), false, this);
    if (!m_client) {
        m_problem = QStringLiteral("mosquitto_new failed");
        return false;
    }
    mosquitto_connect_callback_set(m_client, &MqttSubscriber::connected);
    mosquitto_subscribe_callback_set(m_client, &MqttSubscriber::subscribed);
    mosquitto_message_callback_set(m_client, &MqttSubscriber::received);
    // Keeps the wait before a new attempt between 1 and 2 seconds, so that a restarted broker is
    // soon found again.
    mosquitto_reconnect_delay_set(m_client, 1, 2, false);
    const MosquittoBroker::Settings &settings = m_broker.settings();
    if (!settings.user.isEmpty())
        mosquitto_username_pw_set(m_client, settings.user.toUtf8().constData(), settings.password.toUtf8().constData());
    if (settings.transport == MosquittoBroker::Transport::Tls)
        mosquitto_tls_set(m_client, m_broker.caFile().toUtf8().constData(), nullptr, nullptr, nullptr, nullptr);
    const QByteArray host = settings.transport == MosquittoBroker::Transport::Tls ? "localhost" : "127.0.0.1";
    // Only prepares the connection, which the loop thread then completes. The callbacks are set
    // before this, so that none is missed.
    int result = mosquitto_connect_async(m_client, host.constData(), m_broker.port(), keepAliveSeconds);
    // libmosquitto from 2.0.20 on begins TLS only on a connection made the blocking way; on loopback
    // that takes no time.
    if (result == MOSQ_ERR_TLS)
        result = mosquitto_connect(m_client, host.constData(), m_broker.port(), keepAliveSeconds);
    if (result == MOSQ_ERR_SUCCESS)
        result = mosquitto_loop_start(m_client);
    if (result != MOSQ_ERR_SUCCESS) {
        m_problem = QStringLiteral("cannot connect to the broker: %1").arg(QString::fromUtf8(mosquitto_strerror(result)));
        stop();
        return false;
    }
    const bool subscribed = QTest::qWaitFor(
        [this] {
            // Held for one look only, so that the callbacks can get in between two polls.
            const std::lock_guard lock(m_mutex);
            return m_subscribed || m_refusal != 0;
        },
        subscribeTimeoutMs);
    if (subscribed && m_refusal == 0)
        return true;
    m_problem = m_refusal != 0 ? QStringLiteral("the broker refused the connection: %1")
                                     .arg(QString::fromUtf8(mosquitto_connack_string(m_refusal)))
                               : QStringLiteral("no subscription within %1 ms").arg(subscribeTimeoutMs);
    // Also sets m_client back to null; otherwise the next start() would return true at once
    // without a subscription.
    stop();
    return false;
}

void MqttSubscriber::stop()
{
    if (!m_client)
        return;
    // The order matters: the client may be destroyed only after its thread has ended, since the
    // callbacks use both the client and this object.
    mosquitto_disconnect(m_client);
    mosquitto_loop_stop(m_client, true);
    mosquitto_destroy(m_client);
    m_client = nullptr;
}

QList<MqttSubscriber::Message> MqttSubscriber::messages() const
{
    const std::lock_guard lock(m_mutex);
    // The caller gets a copy made under the lock and can go through it while more messages arrive.
    return m_messages;
}

QList<MqttSubscriber::Message> MqttSubscriber::messagesOn(const QString &topic) const
{
    QList<Message> on;
    for (const Message &message : messages())
        if (message.topic == topic)
            on << message;
    return on;
}

bool MqttSubscriber::waitForCount(qsizetype count, int timeoutMs) const
{
    // At least, not exactly: several messages may come between two polls. Those from before a
    // stop() and a new start() count too.
    return QTest::qWaitFor([&] { return messages().size() >= count; }, timeoutMs);
}

bool MqttSubscriber::waitForCountOn(const QString &topic, qsizetype count, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return messagesOn(topic).size() >= count; }, timeoutMs);
}

// The callbacks run on libmosquitto's own thread.

void MqttSubscriber::connected(struct mosquitto *client, void *self, int result)
{
    auto *subscriber = static_cast<MqttSubscriber *>(self);
    // 0 means that the broker accepted; any other value is its refusal code, which ends the wait
    // in start().
    if (result != 0) {
        const std::lock_guard lock(subscriber->m_mutex);
        subscriber->m_refusal = result;
        return;
    }
    // Also after the broker came back: a session it lost with its state is made again.
    mosquitto_subscribe(client, nullptr, subscriber->m_topicFilter.toUtf8().constData(), 1);
}

void MqttSubscriber::subscribed(struct mosquitto *, void *self, int, int, const int *)
{
    auto *subscriber = static_cast<MqttSubscriber *>(self);
    const std::lock_guard lock(subscriber->m_mutex);
    subscriber->m_subscribed = true;
}

void MqttSubscriber::received(struct mosquitto *, void *self, const struct mosquitto_message *message)
{
    auto *subscriber = static_cast<MqttSubscriber *>(self);
    timespec now{};
    // Read before the lock is taken, so that waiting for the lock does not make the message look
    // later than it was.
    clock_gettime(CLOCK_REALTIME, &now);
    const std::lock_guard lock(subscriber->m_mutex);
    // The library frees the message after the callback, so topic and payload are copied. The
    // explicit length keeps zero bytes in the payload. The time is widened before it is
    // multiplied: 5 s and 20 ns become 5000000020.
    subscriber->m_messages << Message{QString::fromUtf8(message->topic),
                                      QByteArray(static_cast<const char *>(message->payload), message->payloadlen),
                                      message->retain, qint64(now.tv_sec) * 1000000000 + now.tv_nsec};
}
