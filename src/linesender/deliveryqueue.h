#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace linesender {

// Which of the outbox's results are waiting to be published and which are published and waiting for
// the broker's acknowledgement, by name, so that the oldest leave first and none is published twice
// on one connection. The files themselves stay in the outbox until acknowledged.
class DeliveryQueue
{
public:
    // A new connection: every result in the outbox waits, none is in flight.
    void restart(const std::vector<std::string> &outbox);
    // A result in the outbox; nothing when it waits or is in flight already.
    void add(const std::string &name);
    // The oldest result waiting, not yet published on this connection.
    std::optional<std::string> next() const;
    // The result is published as the message of that id.
    void published(int messageId, const std::string &name);
    // The result that the acknowledged message held; nullopt for a message that was no result.
    std::optional<std::string> acknowledged(int messageId);
    // A result that is no longer to be sent: its file is gone, or cannot be read.
    void drop(const std::string &name);

    std::size_t inFlight() const { return m_inFlight.size(); }

private:
    std::set<std::string> m_waiting; // in the names' order, which is their age
    std::map<int, std::string> m_inFlight;
    std::set<std::string> m_published;
};

} // namespace linesender
