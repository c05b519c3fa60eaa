#pragma once

#include "runfacts.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace runlog {

// What the tool printed, as the relay tells its window.
using ToolFacts = relay::protocol::ToolFacts;

// Reads the facts from the tool's output as it comes, in pieces of any size, on a terminal ("\r\n",
// "\r" between progress reports) or through a pipe. Holds no more than one line of it.
class ToolFactsReader
{
public:
    void add(std::string_view output);
    // The facts so far, with the line not yet ended read as well.
    ToolFacts facts() const;

private:
    void read(std::string_view line, ToolFacts &facts, bool &writing) const;

    ToolFacts m_facts;
    bool m_writing = false;
    std::string m_line;
};

ToolFacts readToolFacts(std::string_view output);

// The last "(45.67%)" in the text as 45.67, read as a progress report's percentage is read; none when
// the text holds no such progress.
std::optional<double> lastProgress(std::string_view text);

} // namespace runlog
