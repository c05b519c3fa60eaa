#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace runlog {

// Where the next '\r' or '\n' is at or after from, or npos. A plain scan: the
// tool's output passes through here byte by byte, and string_view::find_first_of looks each byte up
// in its set with a call of its own.
inline std::size_t findLineBreak(std::string_view text, std::size_t from)
{
    const auto found = std::find_if(text.begin() + std::ptrdiff_t(std::min(from, text.size())), text.end(),
                                    [](char c) { return c == '\n' || c == '\r'; });
    return found == text.end() ? std::string_view::npos : std::size_t(found - text.begin());
}

} // namespace runlog
