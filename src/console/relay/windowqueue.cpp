/*
 * Merges the tool's output and the relay's messages into one stream of frames and writes it to the
 * window's socket without blocking. Both wait in memory until send runs, which has refill load one
 * frame at a time into m_sending. Messages go out only when no output waits.
 */
#include "windowqueue.h"

#include "messageframe.h"

#include <cerrno>
#include <sys/socket.h>

namespace relay {

using protocol::framed;

void WindowQueue::message(char kind, const std::string &payload)
{
    m_messages.push_back(framed(kind, payload));
}

void WindowQueue::output(const char *data, std::size_t size)
{
    // The value add returns is how many leading bytes go to the head.
    m_head.append(data, m_output.add(data, size));
}

bool WindowQueue::isEmpty() const
{
    return m_sent == m_sending.size() && m_head.empty() && m_output.tail().empty() && m_output.leftOut() == 0
        && m_messages.empty();
}

// Output goes before any message queued after it; a message waits only for output that came first.
bool WindowQueue::refill()
{
    m_sending.clear();
    m_sent = 0;
    if (!m_head.empty()) {
        m_sending = framed(protocol::Output, m_head);
        m_head.clear();
    } else if (m_output.leftOut() > 0) {
        // The count goes between head and tail, where the dropped bytes are missing.
        const std::string count = std::to_string(m_output.takeLeftOut());
        m_sending = framed(protocol::LeftOut, count);
    } else if (!m_output.tail().empty()) {
        const std::string oldest = m_output.takeOldest();
        m_sending = framed(protocol::Output, oldest);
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
        // m_sent keeps the place in a frame the socket took only partly, so the next call resumes
        // there.
        const ssize_t sent = ::send(window, m_sending.data() + m_sent, m_sending.size() - m_sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0)
            return errno == EAGAIN || errno == EINTR;
        m_sent += std::size_t(sent);
    }
}

} // namespace relay
