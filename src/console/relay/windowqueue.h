#pragma once

#include "headandtail.h"
#include "relayprotocol.h"

#include <cstddef>
#include <deque>
#include <string>

namespace relay {

// Messages on their way to the window, sent as fast as it takes them and never holding the tool
// back: when the window falls behind, the oldest output beyond the head is dropped, and the window
// is told how much.
class WindowQueue
{
public:
    void message(char kind, const std::string &payload);
    void output(const char *data, std::size_t size);

    bool isEmpty() const;
    // Sends what the socket takes now; false once the window is gone.
    bool send(int window);

private:
    bool refill();

    std::string m_head;
    protocol::HeadAndTail m_output{protocol::alwaysRelayedHead, protocol::mostWaiting};
    std::deque<std::string> m_messages; // to send once the output before them is out
    std::string m_sending;
    std::size_t m_sent = 0;
};

} // namespace relay
