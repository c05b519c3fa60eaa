#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace runlog {

// Output as a terminal leaves it: a line rewritten after '\r' keeps only its last state, as a
// progress report that rewrites itself a hundred times ends as one line. Folds as the output comes:
// only the line not yet ended is held, and a line that grows past mostHeld goes on as the next,
// as a terminal wraps it.
class LineFold
{
public:
    static constexpr std::size_t mostHeld = 64 * 1024;

    // The lines that this output ended, each with its '\n', folded.
    std::string add(std::string_view output);
    // The line not yet ended, as it stands last; the fold is empty again afterwards.
    std::string finish();

private:
    void write(std::string_view text, std::string &ended);

    std::string m_line;
    std::size_t m_column = 0;
};

} // namespace runlog
