#include "linefold.h"

namespace runlog {

std::string LineFold::add(std::string_view output)
{
    std::string ended;
    for (const char c : output) {
        if (c == '\n') {
            ended += m_line;
            ended += '\n';
            m_line.clear();
            m_column = 0;
        } else if (c == '\r') {
            m_column = 0;
        } else if (m_column < m_line.size()) {
            m_line[m_column++] = c;
        } else {
            if (m_line.size() == mostHeld) {
                ended += m_line;
                ended += '\n';
                m_line.clear();
            }
            m_line += c;
            m_column = m_line.size();
        }
    }
    return ended;
}

std::string LineFold::finish()
{
    m_column = 0;
    return std::move(m_line);
}

} // namespace runlog
