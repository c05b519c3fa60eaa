#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <mutex>

class MosquittoBroker;
struct mosquitto;
struct mosquitto_message;

// A client of the test broker that subscribes to a topic filter at QoS 1 with a persistent session
// under a fixed client id, and keeps every message it receives. Stopped and started again under the
// same id, it gets what the broker queued for it meanwhile; when the broker goes away, it connects
// again by itself.
class MqttSubscriber
{
public:
    struct Message
    {
        QString topic;
        QByteArray payload;
        bool retained = false;
        qint64 receivedNs = 0; // when it came, in nanoseconds since the epoch (CLOCK_REALTIME)
    };

    MqttSubscriber(const MosquittoBroker &broker, const QString &topicFilter, const QString &clientId);
    ~MqttSubscriber();
    MqttSubscriber(const MqttSubscriber &) = delete;
    MqttSubscriber &operator=(const MqttSubscriber &) = delete;

    // Connects and waits, for a bounded time, until the broker has confirmed the subscription.
    bool start();
    // Disconnects; the broker keeps the session and queues what arrives for it.
    void stop();

    QList<Message> messages() const;
    // Those of messages() on this topic.
    QList<Message> messagesOn(const QString &topic) const;
    // Waits until at least count messages have come, at most timeoutMs; true if they have.
    bool waitForCount(qsizetype count, int timeoutMs) const;
    bool waitForCountOn(const QString &topic, qsizetype count, int timeoutMs) const;
    QString problem() const { return m_problem; }

private:
    static void connected(struct mosquitto *client, void *self, int result);
    static void subscribed(struct mosquitto *client, void *self, int mid, int count, const int *grantedQos);
    static void received(struct mosquitto *client, void *self, const struct mosquitto_message *message);

    const MosquittoBroker &m_broker;
    QString m_topicFilter;
    QByteArray m_clientId;
    struct mosquitto *m_client = nullptr;
    mutable std::mutex m_mutex;
    QList<Message> m_messages;
    bool m_subscribed = false;
    int m_refusal = 0;
    QString m_problem;
};
