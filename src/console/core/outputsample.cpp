#include "outputsample.h"

namespace console {

void OutputSample::feed(QByteArrayView bytes)
{
    const qsizetype toHead = qMin(bytes.size(), headBytes - m_head.size());
    m_head.append(bytes.first(toHead));
    bytes = bytes.sliced(toHead);
    if (bytes.isEmpty())
        return;
    if (bytes.size() >= tailBytes) {
        m_gap = m_gap || !m_tail.isEmpty() || bytes.size() > tailBytes;
        m_tail = bytes.last(tailBytes).toByteArray();
        return;
    }
    const qsizetype excess = m_tail.size() + bytes.size() - tailBytes;
    if (excess > 0) {
        m_tail.remove(0, excess);
        m_gap = true;
    }
    m_tail.append(bytes);
}

QString OutputSample::text() const
{
    if (!m_gap)
        return QString::fromUtf8(m_head + m_tail);
    // Both parts as whole lines: a line cut off at either side could pass for one the tool wrote.
    const qsizetype headEnd = m_head.lastIndexOf('\n') + 1;
    const qsizetype tailStart = m_tail.indexOf('\n') + 1;
    return QString::fromUtf8(m_head.first(headEnd)) + QString::fromUtf8(m_tail.sliced(tailStart));
}

} // namespace console
