/*
 * Folds a stream of output into finished lines, the way a terminal would show them. add cuts its
 * input at line breaks and hands the pieces to write, which puts them at the cursor; '\n' gives
 * the line out, and '\r' only moves the cursor back. Line and cursor outlive the call, so output
 * may be cut anywhere between calls.
 */
#include "linefold.h"

#include "linebreak.h"

#include <algorithm>

namespace runlog {

std::string LineFold::add(std::string_view output)
{
    std::string ended;
    for (std::size_t start = 0; start < output.size();) {
        const std::size_t end = findLineBreak(output, start);
        write(output.substr(start, end == std::string_view::npos ? end : end - start), ended);
        if (end == std::string_view::npos)
            break;
        if (output[end] == '\n') {
            ended += m_line;
            ended += '\n';
            m_line.clear();
        }
        m_column = 0;
        start = end + 1;
    }
    return ended;
}

// Text without line breaks at the cursor: over what an earlier pass left, then on past its end,
// wrapping a line that is full into ended.
void LineFold::write(std::string_view text, std::string &ended)
{
    while (!text.empty()) {
        // "abcdef", '\r', "XY" leaves "XYcdef": what is not overwritten stays.
        if (m_column < m_line.size()) {
            const std::size_t over = std::min(text.size(), m_line.size() - m_column);
            m_line.replace(m_column, over, text.substr(0, over));
            m_column += over;
            text.remove_prefix(over);
            continue;
        }
        // Wraps only when more text comes, so a line of exactly mostHeld bytes followed by '\n'
        // gives no empty line after it.
        if (m_line.size() == mostHeld) {
            ended += m_line;
            ended += '\n';
            m_line.clear();
        }
        const std::size_t appended = std::min(text.size(), mostHeld - m_line.size());
        m_line.append(text.substr(0, appended));
        m_column = m_line.size();
        text.remove_prefix(appended);
    }
}

std::string LineFold::finish()
{
    m_column = 0;
    return std::move(m_line);
}

} // namespace runlog
