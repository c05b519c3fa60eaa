/*
 * Tracks result names through one connection, from waiting to in flight to acknowledged. A name
 * comes from next(), moves on with published() under its message id, and leaves with
 * acknowledged() for that id.
 */
#include "deliveryqueue.h"

namespace linesender {

void DeliveryQueue::restart(const std::vector<std::string> &outbox)
{
    m_waiting = std::set<std::string>(outbox.begin(), outbox.end());
    m_inFlight.clear();
    m_published.clear();
}

void DeliveryQueue::add(const std::string &name)
{
    // A late folder event may name a result that restart() already listed and that has since been
    // published.
    if (!m_published.count(name))
        m_waiting.insert(name);
}

std::optional<std::string> DeliveryQueue::next() const
{
    if (m_waiting.empty())
        return std::nullopt;
    return *m_waiting.begin();
}

void DeliveryQueue::published(int messageId, const std::string &name)
{
    m_waiting.erase(name);
    m_inFlight[messageId] = name;
    m_published.insert(name);
}

std::optional<std::string> DeliveryQueue::acknowledged(int messageId)
{
    const auto found = m_inFlight.find(messageId);
    // Presence and port messages are acknowledged too, and their ids are not kept here.
    if (found == m_inFlight.end())
        return std::nullopt;
    std::string name = found->second;
    m_inFlight.erase(found);
    m_published.erase(name);
    return name;
}

void DeliveryQueue::drop(const std::string &name)
{
    m_waiting.erase(name);
}

} // namespace linesender
