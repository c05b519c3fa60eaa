#include "windowqueue.h"

#include "relayprotocol.h"

#include <cerrno>
#include <sys/socket.h>

namespace relay {

namespace {

std::string framed(char kind, const char *data, std::size_t size)
{
    std::string frame(protocol::headerSize, kind);
    for (int i = 0; i < 4; ++i)
        frame[1 + i] = char((size >> (8 * i)) & 0xff);
    frame.append(data, size);
    return frame;
}

} // namespace

void WindowQueue::message(char kind, const std::string &payload)
{
    m_messages.push_back(framed(kind, payload.data(), payload.size()));
}

void WindowQueue::output(const char *data, std::size_t size)
{
    const std::size_t head = m_outputBytes < protocol::alwaysRelayedHead
        ? std::min<std::size_t>(size, protocol::alwaysRelayedHead - m_outputBytes)
        : 0;
    m_head.append(data, head);
    m_outputBytes += size;
    if (head == size)
        return;
    m_waiting.emplace_back(data + head, size - head);
    m_waitingSize += size - head;
    while (m_waitingSize - m_waiting.front().size() >= protocol::mostWaiting) {
        m_leftOut += m_waiting.front().size();
        m_waitingSize -= m_waiting.front().size();
        m_waiting.pop_front();
    }
}

bool WindowQueue::isEmpty() const
{
    return m_sent == m_sending.size() && m_head.empty() && m_waiting.empty() && m_leftOut == 0 && m_messages.empty();
}

// Output goes before any message queued after it; a message waits only for output that came first.
bool WindowQueue::refill()
{
    m_sending.clear();
    m_sent = 0;
    if (!m_head.empty()) {
        m_sending = framed(protocol::Output, m_head.data(), m_head.size());
        m_head.clear();
    } else if (m_leftOut > 0) {
        const std::string count = std::to_string(m_leftOut);
        m_sending = framed(protocol::LeftOut, count.data(), count.size());
        m_leftOut = 0;
    } else if (!m_waiting.empty()) {
        m_sending = framed(protocol::Output, m_waiting.front().data(), m_waiting.front().size());
        m_waitingSize -= m_waiting.front().size();
        m_waiting.pop_front();
    } else if (!m_messages.empty()) {
        m_sending = std::move(m_messages.front());
        m_messages.pop_front();
    }
    return !m_sending.empty();
}

bool WindowQueue::send(int window)
{
    for (;;) {
        if (m_sent == m_sending.size() && !refill())
            return true;
        const ssize_t sent = ::send(window, m_sending.data() + m_sent, m_sending.size() - m_sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0)
            return errno == EAGAIN || errno == EINTR;
        m_sent += std::size_t(sent);
    }
}

} // namespace relay
