#include "feedworker.h"

#include "brokeraccess.h"
#include "brokerconnection.h"
#include "feedmailbox.h"
#include "linemessage.h"
#include "resultstore.h"

#include <QDateTime>

#include <algorithm>
#include <chrono>
#include <mosquitto.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int firstRetryMs = 250;
constexpr int lastRetryMs = 4000;
// How long a connection may take before it is given up, the broker's answer included.
constexpr qint64 connectMs = 10000;
// How long each step waits for the broker: how soon the thread sees it is to stop.
constexpr int stepMs = 50;
const char *const leaves[] = {"runs", "status", "ports/+"};

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

bool subscribe(mosquitto *client, const std::string &prefix)
{
    std::string filters[std::size(leaves)];
    char *topics[std::size(leaves)];
    for (std::size_t i = 0; i < std::size(leaves); ++i) {
        filters[i] = prefix + "/+/" + leaves[i];
        topics[i] = filters[i].data();
    }
    return mosquitto_subscribe_multiple(client, nullptr, int(std::size(leaves)), topics, 1, 0, nullptr) == MOSQ_ERR_SUCCESS;
}

} // namespace

std::shared_ptr<FeedWorker> FeedWorker::start(FeedPlaces places, std::shared_ptr<FeedMailbox> mailbox)
{
    // Once for the program, and never cleaned up: a thread that did not end in time may still hold
    // a client.
    static const int initialised = mosquitto_lib_init();
    Q_UNUSED(initialised);
    auto worker = std::make_shared<FeedWorker>(std::move(places), std::move(mailbox));
    // Detached, holding the worker: a thread stuck in a connection made the blocking way (see
    // brokerlink::BrokerConnection) never holds up the feed's owner.
    std::thread([worker] { worker->run(); }).detach();
    return worker;
}

FeedWorker::FeedWorker(FeedPlaces places, std::shared_ptr<FeedMailbox> mailbox)
    : m_places(std::move(places))
    , m_mailbox(std::move(mailbox))
{
}

void FeedWorker::stop()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = true;
    m_changed.notify_all();
}

bool FeedWorker::waitUntilEnded(int ms)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_ended; });
}

bool FeedWorker::stopping()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_stopping;
}

void FeedWorker::pause(int ms)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stopping; });
}

void FeedWorker::run()
{
    ResultStore store(m_places.stateDirectory);
    for (const LineRun &run : store.load(nowMs()))
        m_mailbox->run(run);
    int retryMs = firstRetryMs;
    tellStore(store);
    const bool firstView = store.takeForThisView();
    while (!stopping()) {
        const brokerlink::BrokerAccess access =
            brokerlink::brokerAccess(station::readStationFile(m_places.stationFile, m_places.administrator), m_places.administrator);
        if (access.outcome != brokerlink::BrokerAccess::Outcome::Usable) {
            FeedConnection connection;
            connection.noBroker = access.outcome == brokerlink::BrokerAccess::Outcome::NoBroker;
            connection.problem = access.problem;
            connection.detail = QString::fromStdString(access.detail);
            m_mailbox->connection(connection);
            pause(lastRetryMs);
            continue;
        }
        if (follow(access, store, firstView))
            retryMs = firstRetryMs;
        pause(retryMs);
        retryMs = std::min(retryMs * 2, lastRetryMs);
    }
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_ended = true;
    m_changed.notify_all();
}

bool FeedWorker::follow(const brokerlink::BrokerAccess &access, ResultStore &store, bool firstView)
{
    brokerlink::BrokerSettings settings = access.broker;
    // Fixed for the station and the user, so that the broker keeps the session, and the results
    // that arrive for it, while the view is closed.
    settings.clientId = "quellart-line-" + access.station.name + '-' + std::to_string(getuid());
    settings.cleanSession = false;
    // A second view on the same PC would take that session from the first, and the first take it
    // back, each losing what came meanwhile: it follows the line in a session of its own, while it
    // is open.
    if (!firstView) {
        settings.clientId += '-' + std::to_string(getpid());
        settings.cleanSession = true;
    }
    const std::string prefix = access.station.broker->topicPrefix;
    brokerlink::BrokerConnection connection(settings);
    bool subscribed = true;
    connection.onAccepted = [&] { subscribed = subscribe(connection.client(), prefix); };
    connection.onMessage = [&](const mosquitto_message &message) { take(prefix, message, store); };
    bool told = false;
    if (connection.connect()) {
        const qint64 deadline = nowMs() + connectMs;
        while (!stopping() && connection.step(stepMs) && subscribed) {
            if (connection.accepted() && !told) {
                m_mailbox->connection({});
                told = true;
            }
            if (!connection.accepted() && nowMs() > deadline)
                break;
        }
    }
    if (stopping()) {
        connection.disconnect();
        return told;
    }
    FeedConnection lost;
    lost.problem = connection.failure();
    m_mailbox->connection(lost);
    return told;
}

void FeedWorker::take(const std::string &prefix, const mosquitto_message &message, ResultStore &store)
{
    // A retained message cleared by its station: nothing to read, nothing wrong.
    if (message.payloadlen == 0)
        return;
    const std::optional<linemessage::Topic> topic =
        linemessage::topicOf(QString::fromStdString(prefix), QString::fromUtf8(message.topic));
    const std::optional<QJsonObject> object = topic && message.payloadlen <= linemessage::largestMessage
        ? linemessage::objectOf(QByteArray(static_cast<const char *>(message.payload), message.payloadlen))
        : std::nullopt;
    if (!object) {
        m_mailbox->ignored();
        return;
    }
    switch (topic->kind) {
    case linemessage::Topic::Kind::Runs:
        // A station speaks for itself only.
        if (const std::optional<LineRun> run = linemessage::runOf(*object); run && run->station == topic->station) {
            if (store.add(*run, *object, nowMs()))
                m_mailbox->run(*run);
            tellStore(store);
            return;
        }
        break;
    case linemessage::Topic::Kind::Status:
        if (const std::optional<bool> online = linemessage::onlineOf(*object)) {
            m_mailbox->station(topic->station, *online);
            return;
        }
        break;
    case linemessage::Topic::Kind::Port:
        if (const std::optional<PortLive> port = linemessage::portOf(*object, topic->station, topic->portLevel)) {
            m_mailbox->port(*port);
            return;
        }
        break;
    }
    m_mailbox->ignored();
}

void FeedWorker::tellStore(const ResultStore &store)
{
    if (store.problem() == m_storeProblem)
        return;
    m_storeProblem = store.problem();
    m_mailbox->storeProblem(m_storeProblem);
}
