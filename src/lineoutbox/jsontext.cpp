#include "jsontext.h"

#include <cstdio>

namespace lineoutbox {

namespace {

constexpr char replacementCharacter[] = "\xEF\xBF\xBD";

// How many bytes the UTF-8 sequence at the start of text takes when it is well formed, else 0;
// valid is how many of its bytes could begin a well-formed sequence, the part one U+FFFD replaces.
struct Sequence
{
    std::size_t length = 0;
    std::size_t valid = 1;
};

Sequence sequenceAt(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte, narrower for some leads
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // overlong below
        else if (lead == 0xED)
            high = 0x9F; // surrogates above
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F; // beyond U+10FFFF above
    } else {
        return {};
    }
    Sequence sequence;
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= text.size())
            return sequence;
        const unsigned char next = byte(i);
        const bool fits = i == 1 ? next >= low && next <= high : next >= 0x80 && next <= 0xBF;
        if (!fits)
            return sequence;
        sequence.valid = i + 1;
    }
    sequence.length = length;
    return sequence;
}

} // namespace

std::string jsonString(std::string_view text)
{
    std::string json = "\"";
    json.reserve(text.size() + 2);
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += char(c);
            ++at;
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            json += escaped;
            ++at;
        } else if (c < 0x80) {
            json += char(c);
            ++at;
        } else if (const Sequence sequence = sequenceAt(text.substr(at)); sequence.length > 0) {
            json.append(text.substr(at, sequence.length));
            at += sequence.length;
        } else {
            json += replacementCharacter;
            at += sequence.valid;
        }
    }
    return json + '"';
}

} // namespace lineoutbox
