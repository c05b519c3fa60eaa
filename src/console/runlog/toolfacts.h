#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace runlog {

// What stm32flash printed about a write, each fact only if the tool printed it.
struct ToolFacts
{
    std::optional<std::string> deviceId;   // "0x0410", as printed
    std::optional<std::string> deviceName; // "STM32F10xxx Medium-density", as printed
    std::optional<long long> imageSize;    // bytes, from "Size :"
    std::optional<long long> flashSize;    // bytes, from "- Flash : Up to 128KiB"
    // The last progress report: the address reached, as printed and as bytes past the start of
    // flash, and its percentage.
    std::optional<std::string> reachedAddress;
    std::optional<long long> bytesReached;
    std::optional<double> percent;
    bool verified = false; // the progress said "Wrote and verified"
    bool done = false;     // "Done." followed the writing
    bool saysDone = false; // "Done." anywhere, as lifting read protection ends
    // The first line in which the tool says that something went wrong; empty when there is none.
    std::string firstError;
};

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
