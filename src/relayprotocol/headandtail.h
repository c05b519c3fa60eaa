#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>

namespace relay::protocol {

// A tool's output split into its head, the first headBytes, which the caller keeps or passes on at
// once, and a tail of bounded size held here: the latest chunks as they came, the oldest whole
// chunks dropped once the others alone fill tailBytes. What stm32flash says of the image and the
// chip comes first, what went wrong comes last; the middle may go. The relay keeps its record and its window's queue with it, and the window
// its sample of the output that its hints explain.
class HeadAndTail
{
public:
    HeadAndTail(std::size_t headBytes, std::size_t tailBytes) : m_headBytes(headBytes), m_tailBytes(tailBytes) {}

    // Returns how many of the first bytes belong to the head; the rest joins the tail.
    std::size_t add(const char *data, std::size_t size)
    {
        const std::size_t head =
            m_outputBytes < m_headBytes ? std::min<std::size_t>(size, m_headBytes - m_outputBytes) : 0;
        m_outputBytes += size;
        if (head == size)
            return head;
        m_tail.emplace_back(data + head, size - head);
        m_tailSize += size - head;
        while (m_tailSize - m_tail.front().size() >= m_tailBytes) {
            m_leftOut += m_tail.front().size();
            m_tailSize -= m_tail.front().size();
            m_tail.pop_front();
        }
        return head;
    }

    const std::deque<std::string> &tail() const { return m_tail; }
    std::string takeOldest()
    {
        std::string oldest = std::move(m_tail.front());
        m_tail.pop_front();
        m_tailSize -= oldest.size();
        return oldest;
    }
    void clearTail()
    {
        m_tail.clear();
        m_tailSize = 0;
    }

    // Bytes dropped from the tail since the last takeLeftOut.
    std::uint64_t leftOut() const { return m_leftOut; }
    std::uint64_t takeLeftOut() { return std::exchange(m_leftOut, 0); }

private:
    std::size_t m_headBytes;
    std::size_t m_tailBytes;
    std::uint64_t m_outputBytes = 0;
    std::deque<std::string> m_tail;
    std::size_t m_tailSize = 0;
    std::uint64_t m_leftOut = 0;
};

} // namespace relay::protocol
