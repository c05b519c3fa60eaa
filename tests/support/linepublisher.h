#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <set>

class MosquittoBroker;
struct mosquitto;

// A simulated station's connection to the test broker, publishing what the test gives it at QoS 1,
// as the line's sender does, and waiting for each acknowledgement: what publish() returned true for
// is on the broker.
class LinePublisher
{
public:
    LinePublisher(const MosquittoBroker &broker, const QString &clientId);
    ~LinePublisher();
    LinePublisher(const LinePublisher &) = delete;
    LinePublisher &operator=(const LinePublisher &) = delete;

    // Connects and waits, for a bounded time, until the broker has accepted the connection.
    bool start();
    // The message the broker publishes, retained, when the connection is lost rather than ended:
    // a station's last will. Before start().
    void setWill(const QString &topic, const QByteArray &payload);
    // Loses the connection as a station that loses its power or its network does: no goodbye, so
    // that the broker publishes the will.
    void dropConnection();
    // Publishes and waits, for a bounded time, until the broker has acknowledged it.
    bool publish(const QString &topic, const QByteArray &payload, bool retain = false);
    QString problem() const { return m_problem; }

private:
    static void connected(struct mosquitto *client, void *self, int result);
    static void published(struct mosquitto *client, void *self, int messageId);

    const MosquittoBroker &m_broker;
    QByteArray m_clientId;
    struct mosquitto *m_client = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_connected = false;
    int m_refusal = 0;
    std::set<int> m_acknowledged;
    QString m_problem;
    QByteArray m_willTopic;
    QByteArray m_willPayload;
};
