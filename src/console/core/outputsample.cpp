#include "outputsample.h"

namespace console {

void OutputSample::feed(QByteArrayView bytes)
{
    const auto toHead = qsizetype(m_rest.add(bytes.data(), std::size_t(bytes.size())));
    m_head.append(bytes.first(toHead));
}

QString OutputSample::text() const
{
    QByteArray tail;
    for (const std::string &chunk : m_rest.tail())
        tail.append(chunk.data(), qsizetype(chunk.size()));
    // The tail drops whole chunks only, so it may hold a chunk more than tailBytes: the sample
    // shows no more than tailBytes of it.
    const bool gap = m_rest.leftOut() > 0 || tail.size() > tailBytes;
    if (!gap)
        return QString::fromUtf8(m_head + tail);
    tail = tail.last(qMin(tail.size(), tailBytes));
    // Both parts as whole lines: a line cut off at either side could pass for one the tool wrote.
    const qsizetype headEnd = m_head.lastIndexOf('\n') + 1;
    const qsizetype tailStart = tail.indexOf('\n') + 1;
    return QString::fromUtf8(m_head.first(headEnd)) + QString::fromUtf8(tail.sliced(tailStart));
}

} // namespace console
