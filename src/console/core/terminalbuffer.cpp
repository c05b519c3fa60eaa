#include "terminalbuffer.h"

#include "toolfacts.h"

#include <utility>

namespace console {

namespace {

// How many bytes at the end start a UTF-8 character that they do not finish.
qsizetype unfinishedLength(QByteArrayView bytes)
{
    for (qsizetype back = 1; back <= qMin<qsizetype>(3, bytes.size()); ++back) {
        const uchar byte = uchar(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

} // namespace

void TerminalBuffer::feed(QByteArrayView bytes)
{
    // Qt 6.4's decoder, when it holds part of a character back for the next read and that read does
    // not complete it, also drops the byte that broke it off, even a line end. So the decoder is
    // only ever given whole characters, and the start of a split one waits here.
    QByteArray joined;
    if (!m_unfinished.isEmpty()) {
        joined = std::exchange(m_unfinished, QByteArray()).append(bytes);
        bytes = joined;
    }
    const qsizetype unfinished = unfinishedLength(bytes);
    m_unfinished = bytes.last(unfinished).toByteArray();
    const QString text = m_decoder.decode(bytes.chopped(unfinished));
    append(text);
}

void TerminalBuffer::finish()
{
    if (m_unfinished.isEmpty())
        return;
    m_unfinished.clear();
    append(QString(QChar::ReplacementCharacter));
}

bool TerminalBuffer::hasUpdate() const
{
    return m_changed;
}

TerminalBuffer::Update TerminalBuffer::takeUpdate()
{
    endPass();
    m_changed = false;
    m_completedCharacters = 0;
    return {std::exchange(m_completedLines, QStringList()), m_line, m_progress};
}

void TerminalBuffer::append(QStringView text)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r')
            continue;
        write(text.sliced(start, i - start));
        start = i + 1;
        if (c == u'\n') {
            completeLine();
        } else {
            endPass();
            m_column = 0;
        }
    }
    write(text.sliced(start));
}

void TerminalBuffer::write(QStringView text)
{
    if (text.isEmpty())
        return;
    if (m_column == m_line.size())
        m_line.append(text);
    else
        m_line.replace(m_column, text.size(), text.data(), text.size());
    m_column += text.size();
    // Overwriting the first half of a character outside the basic plane blanks its second half, as
    // a terminal blanks the rest of a wide character, so the line stays valid text.
    if (m_column < m_line.size() && m_line.at(m_column).isLowSurrogate())
        m_line[m_column] = u' ';
    m_changed = true;
    while (m_line.size() > maximumLineLength) {
        endPass();
        // A wrap never splits a character in two.
        const qsizetype cut = m_line.at(maximumLineLength - 1).isHighSurrogate() ? maximumLineLength - 1 : maximumLineLength;
        appendCompletedLine(m_line.left(cut));
        m_line.remove(0, cut);
        m_column = qMax<qsizetype>(0, m_column - cut);
    }
}

// A pass is what was written since the cursor last went back to the start of the line; text
// further right is left over from an earlier pass and says nothing new about progress.
void TerminalBuffer::endPass()
{
    if (const std::optional<double> progress = runlog::lastProgress(QStringView(m_line).first(m_column).toUtf8().toStdString()))
        m_progress = progress;
}

void TerminalBuffer::completeLine()
{
    endPass();
    appendCompletedLine(std::exchange(m_line, QString()));
    m_column = 0;
    m_changed = true;
}

void TerminalBuffer::appendCompletedLine(const QString &line)
{
    m_completedLines.append(line);
    m_completedCharacters += line.size();
    while (m_completedLines.size() > maximumLineCount || m_completedCharacters > maximumKeptCharacters) {
        m_completedCharacters -= m_completedLines.constFirst().size();
        m_completedLines.removeFirst();
    }
}

} // namespace console
