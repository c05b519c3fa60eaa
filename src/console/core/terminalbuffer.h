#pragma once

#include <QByteArrayView>
#include <QStringDecoder>
#include <QStringList>

#include <optional>

namespace console {

// The tool's output as a terminal would show it, kept between two looks at it: the lines completed
// since the last look and the line the cursor is on. A carriage return moves the cursor back to the
// start of its line, so later text overwrites it; only the final state of such a line is kept.
class TerminalBuffer
{
public:
    // Lines beyond this many, or beyond this much text, scroll out of any view; older completed
    // lines are dropped. The text bound holds memory to a few megabytes for output of any shape.
    static constexpr int maximumLineCount = 10000;
    static constexpr qsizetype maximumKeptCharacters = 1024 * 1024;
    // A line that grows past this many characters wraps, so output without line ends stays bounded.
    static constexpr qsizetype maximumLineLength = 64 * 1024;

    struct Update
    {
        QStringList completedLines; // the first completes the line that was current at the last look
        QString currentLine;
        std::optional<double> progress; // the latest "(NN.NN%)" the tool printed so far
    };

    // Bytes as read: UTF-8, a character may be split between two reads; invalid bytes give U+FFFD.
    void feed(QByteArrayView bytes);
    // No more output: an unfinished character at the very end shows as U+FFFD.
    void finish();

    bool hasUpdate() const;
    Update takeUpdate();

private:
    void append(QStringView text);
    void write(QStringView text);
    void endPass();
    void completeLine();
    void appendCompletedLine(const QString &line);

    // Stateless: every read is given whole characters (see feed()), and a stateful decoder would let
    // one broken sequence swallow the replacement character of the next.
    QStringDecoder m_decoder{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
    QByteArray m_unfinished;
    QStringList m_completedLines;
    qsizetype m_completedCharacters = 0;
    QString m_line;
    qsizetype m_column = 0;
    bool m_changed = false;
    std::optional<double> m_progress;
};

} // namespace console
