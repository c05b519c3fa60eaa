/*
 * Turns the flashing tool's printed output into facts: progress, image and flash sizes, device,
 * first error and a bit set of complaints. Pieces of output are cut at line breaks and gathered in
 * one buffered line; each finished line is parsed into the stored facts and the buffer emptied. A
 * cursor takes the expected text from the front of a line, step by step. Whether writing has begun
 * is carried from line to line, because a bare "Done." counts only after that. Asking for the
 * facts parses the unfinished line into copies, so the stored state still awaits the rest of it.
 */
#include "toolfacts.h"

#include "linebreak.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace runlog {

namespace {

// stm32flash writes from the start of flash, which every STM32 has at this address.
constexpr long long flashStart = 0x08000000;

// Facts stand at the start of their line; of a longer line, the rest is not kept.
constexpr std::size_t mostKeptOfALine = 64 * 1024;
constexpr std::size_t mostKeptOfAnError = 240;

// Compares with fixed characters, so the result does not depend on the locale and a negative char
// is a valid argument, which std::isspace does not allow.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isWordCharacter(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// A cursor over a line that takes what it expects from its front.
struct Cursor
{
    // A view into the caller's text: whatever is taken from it is valid only as long as that text.
    std::string_view rest;

    // All or nothing: on a mismatch rest stays as it was. substr() clamps to what is left, so a
    // line that is too short compares unequal instead of being read past its end.
    bool take(std::string_view expected)
    {
        if (rest.substr(0, expected.size()) != expected)
            return false;
        rest.remove_prefix(expected.size());
        return true;
    }
    void skipSpaces()
    {
        while (!rest.empty() && isSpace(rest.front()))
            rest.remove_prefix(1);
    }
    std::string_view takeWhile(bool (*belongs)(char))
    {
        std::size_t length = 0;
        while (length < rest.size() && belongs(rest[length]))
            ++length;
        const std::string_view taken = rest.substr(0, length);
        rest.remove_prefix(length);
        return taken;
    }
    // "0x" and at least one hex digit.
    std::optional<std::string_view> takeHexNumber()
    {
        // Kept because "0x" is already taken when the digits turn out to be missing: "0xZZ" leaves
        // the cursor in front of the "0".
        const std::string_view start = rest;
        if (!take("0x") || takeWhile(isHexDigit).empty()) {
            rest = start;
            return std::nullopt;
        }
        // What was there less what is left: of the 7 characters in "0x410 (" 2 remain, so the
        // first 5, "0x410", are returned.
        return start.substr(0, start.size() - rest.size());
    }
    bool onlySpacesLeft() const
    {
        for (char c : rest)
            if (!isSpace(c))
                return false;
        return true;
    }
};

// A number as printed; 0 when it does not fit, as no real chip's sizes come near.
long long numberIn(std::string_view digits, int base)
{
    long long value = 0;
    const std::from_chars_result read = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    return read.ec == std::errc() ? value : 0;
}

// None when the amount does not fit in 64 bits.
std::optional<long long> inBytes(long long amount, std::string_view unit)
{
    // 128 with "KiB" gives 131072; a unit other than the two named counts as single bytes.
    const long long unitSize = unit == "MiB" ? 1024 * 1024 : unit == "KiB" ? 1024 : 1;
    long long bytes = 0;
    if (__builtin_mul_overflow(amount, unitSize, &bytes))
        return std::nullopt;
    return bytes;
}

// "(45.67%)" at the cursor: the percentage, the cursor past it.
std::optional<double> takePercent(Cursor &cursor)
{
    // Works on a copy that is handed back only after the closing "%)", so a failure leaves the
    // caller's cursor unmoved.
    Cursor at = cursor;
    if (!at.take("("))
        return std::nullopt;
    const char *const begin = at.rest.data();
    if (at.takeWhile(isDigit).empty())
        return std::nullopt;
    // The point is taken only with a digit behind it: "(100%)" passes without a fraction, while
    // "(5.%)" fails at the "%)" below.
    if (at.rest.size() >= 2 && at.rest[0] == '.' && isDigit(at.rest[1])) {
        at.take(".");
        at.takeWhile(isDigit);
    }
    const char *const end = at.rest.data();
    if (!at.take("%)"))
        return std::nullopt;
    double percent = 0;
    std::from_chars(begin, end, percent);
    cursor = at;
    return percent;
}

bool startsWith(std::string_view line, std::string_view start)
{
    return line.substr(0, start.size()) == start;
}

bool endsWith(std::string_view line, std::string_view end)
{
    return line.size() >= end.size() && line.substr(line.size() - end.size()) == end;
}

bool looksLikeAnError(std::string_view line)
{
    static constexpr std::array<std::string_view, 8> starts{"Error",   "ERROR",          "Failed",
                                                            "Got NACK", "Unexpected reply", "Unknown/unsupported",
                                                            "Cannot",  "Can't"};
    for (std::string_view start : starts)
        if (startsWith(line, start))
            return true;
    for (std::string_view end : {std::string_view(": No such file or directory"), std::string_view(": Permission denied")})
        if (endsWith(line, end))
            return true;
    return false;
}

// perror() after the file's name, or alone for a file named "".
bool fileError(std::string_view line, std::string_view error)
{
    return line == error || endsWith(line, ": " + std::string(error));
}

unsigned complaintsIn(std::string_view line)
{
    using namespace relay::protocol;
    unsigned said = 0;
    if (fileError(line, "No such file or directory"))
        said |= FileNotFound;
    if (fileError(line, "Permission denied"))
        said |= FileNotReadable;
    if (startsWith(line, "Failed to open port"))
        said |= PortNotOpened;
    if (startsWith(line, "Error: ") && endsWith(line, " is already open"))
        said |= PortAlreadyOpen;
    if (line.find("Not a tty") != std::string_view::npos)
        said |= NotATty;
    if (startsWith(line, "Failed to init device"))
        said |= InitFailed;
    if (startsWith(line, "Unknown/unsupported device"))
        said |= DeviceUnknown;
    // A NACK to one of these two commands counts as an erase failure only; the else keeps it from
    // also matching the general "Got NACK".
    if (startsWith(line, "Got NACK from device on command 0x43") || startsWith(line, "Got NACK from device on command 0x44"))
        said |= EraseNack;
    else if (startsWith(line, "Got NACK") || startsWith(line, "Unexpected reply from device"))
        said |= OtherNack;
    if (startsWith(line, "Failed to write memory at address"))
        said |= WriteFailed;
    return said;
}

} // namespace

// The state is passed in rather than taken from the members, so that add() can update the stored
// facts and facts() can read into copies. The searches for errors come first because the branches
// below return early.
void ToolFactsReader::read(std::string_view line, ToolFacts &facts, bool &writing) const
{
    if (line.empty())
        return;
    if (line.find("Done.") != std::string_view::npos)
        facts.saysDone = true;
    if (facts.firstError.empty() && looksLikeAnError(line))
        facts.firstError = line.substr(0, mostKeptOfAnError);
    facts.complaints |= complaintsIn(line);

    Cursor cursor{line};
    if (cursor.take("Wrote ")) {
        const bool verified = cursor.take("and verified ");
        std::optional<std::string_view> address;
        std::optional<double> percent;
        // The chain stops at the first mismatch, so a malformed report changes none of the write
        // facts. "Wrote and verified address 0x08000100 (12.50%)" gives 0x08000100 - 0x08000000 =
        // 256 bytes reached, and 12.5 percent.
        if (cursor.take("address ") && (address = cursor.takeHexNumber()) && cursor.take(" ")
            && (percent = takePercent(cursor))) {
            writing = true;
            facts.verified = verified;
            facts.reachedAddress = std::string(*address);
            facts.bytesReached = numberIn(address->substr(2), 16) - flashStart;
            facts.percent = percent;
            cursor.skipSpaces();
            facts.done = cursor.take("Done.");
        }
        return;
    }
    if (line == "Erasing memory") {
        writing = true;
        return;
    }
    if (line == "Done.") {
        // False while neither an erase nor a progress report has been seen.
        facts.done = writing;
        return;
    }
    cursor = Cursor{line};
    if (cursor.take("Device ID")) {
        cursor.skipSpaces();
        if (!cursor.take(":"))
            return;
        cursor.skipSpaces();
        const std::optional<std::string_view> id = cursor.takeHexNumber();
        if (!id)
            return;
        cursor.skipSpaces();
        std::string_view rest = cursor.rest;
        while (!rest.empty() && isSpace(rest.back()))
            rest.remove_suffix(1);
        // The name is optional: "0x410" alone sets the ID, "0x410 (Name)" sets the name too,
        // without its parentheses. Any other ending sets neither.
        if (rest.empty()) {
            facts.deviceId = std::string(*id);
        } else if (rest.size() >= 2 && rest.front() == '(' && rest.back() == ')') {
            facts.deviceId = std::string(*id);
            facts.deviceName = std::string(rest.substr(1, rest.size() - 2));
        }
        return;
    }
    if (cursor.take("Size")) {
        cursor.skipSpaces();
        if (!cursor.take(":"))
            return;
        cursor.skipSpaces();
        const std::string_view digits = cursor.takeWhile(isDigit);
        if (!digits.empty() && cursor.onlySpacesLeft())
            facts.imageSize = numberIn(digits, 10);
        return;
    }
    if (cursor.take("- Flash")) {
        cursor.skipSpaces();
        if (!cursor.take(":"))
            return;
        cursor.skipSpaces();
        if (!cursor.take("Up to "))
            return;
        const std::string_view digits = cursor.takeWhile(isDigit);
        cursor.skipSpaces();
        for (std::string_view unit : {std::string_view("KiB"), std::string_view("MiB"), std::string_view("b")}) {
            // The unit must end here: "128KiB" is taken, but "128 bytes" matches "b" and is
            // refused because "y" follows.
            if (!digits.empty() && cursor.take(unit) && (cursor.rest.empty() || !isWordCharacter(cursor.rest.front()))) {
                facts.flashSize = inBytes(numberIn(digits, 10), unit);
                return;
            }
        }
    }
}

void ToolFactsReader::add(std::string_view output)
{
    for (std::size_t start = 0; start < output.size();) {
        const std::size_t end = findLineBreak(output, start);
        const std::string_view piece = output.substr(start, end == std::string_view::npos ? end : end - start);
        // Takes only the room left: with 65530 bytes held, 6 more are kept, and the rest is
        // dropped while the search for the line break goes on.
        m_line.append(piece.substr(0, mostKeptOfALine - std::min(m_line.size(), mostKeptOfALine)));
        if (end == std::string_view::npos)
            return;
        read(m_line, m_facts, m_writing);
        m_line.clear();
        start = end + 1;
    }
}

ToolFacts ToolFactsReader::facts() const
{
    // Copies, because the buffered line is read again once it is complete: "Size : 12" gives 12
    // here, and 1234 after "34" and a line break have come.
    ToolFacts facts = m_facts;
    bool writing = m_writing;
    read(m_line, facts, writing);
    return facts;
}

ToolFacts readToolFacts(std::string_view output)
{
    ToolFactsReader reader;
    reader.add(output);
    return reader.facts();
}

std::optional<double> lastProgress(std::string_view text)
{
    std::optional<double> last;
    // Tries each "(" in turn; one that starts no percentage leaves the last one found in place, so
    // "(12.5%) (x)" gives 12.5.
    for (std::size_t open = text.find('('); open != std::string_view::npos; open = text.find('(', open + 1)) {
        Cursor cursor{text.substr(open)};
        if (const std::optional<double> percent = takePercent(cursor))
            last = percent;
    }
    return last;
}

} // namespace runlog
