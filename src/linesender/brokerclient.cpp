/*
 * Wraps the broker connection for the sender. Publishing hands back a message id, and the same id
 * turns up later among the acknowledged ones, which the owner collects after stepping the
 * connection.
 */
#include "brokerclient.h"

#include <mosquitto.h>

namespace linesender {

BrokerClient::BrokerClient(const BrokerSettings &settings)
    : m_connection(settings)
{
    // The callback keeps this, so the object must stay where it was made.
    m_connection.onPublished = [this](int messageId) { m_acknowledged.push_back(messageId); };
    if (m_connection.client())
        mosquitto_max_inflight_messages_set(m_connection.client(), resultsInFlight);
}

int BrokerClient::publish(const std::string &topic, std::string_view message, bool retain)
{
    int id = -1;
    if (!m_connection.client()
        || mosquitto_publish(m_connection.client(), &id, topic.c_str(), int(message.size()), message.data(), 1, retain) != MOSQ_ERR_SUCCESS)
        return -1;
    return id;
}

std::vector<int> BrokerClient::takeAcknowledged()
{
    std::vector<int> acknowledged;
    // The swap empties the member, so an acknowledgement is handed out once.
    acknowledged.swap(m_acknowledged);
    return acknowledged;
}

} // namespace linesender
