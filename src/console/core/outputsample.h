#pragma once

#include "headandtail.h"

#include <QByteArray>
#include <QString>

namespace console {

// The first and the last part of a tool's output, of bounded size however much it writes, kept as
// the relay keeps its record: what stm32flash says of the image and the chip comes first, what went
// wrong comes last.
class OutputSample
{
public:
    static constexpr qsizetype headBytes = 64 * 1024;
    static constexpr qsizetype tailBytes = 64 * 1024;

    void feed(QByteArrayView bytes);
    // All of the output while it fits; after that the head's whole lines followed by the tail's.
    QString text() const;
    bool headIsFull() const { return m_head.size() == headBytes; }

private:
    QByteArray m_head;
    relay::protocol::HeadAndTail m_rest{headBytes, tailBytes};
};

} // namespace console
