#pragma once

#include <string>
#include <string_view>

namespace relay::protocol {

// A word of a command, such as a file path, as text that stays on one line and reads back
// unambiguously: control characters and the backslash are spelled as in C ("\n", "\x1b", "\\").
// The record and the window's command line both show words this way. No Qt: the relay uses it.
inline std::string printableWord(std::string_view word)
{
    static constexpr char hexDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(word.size());
    for (const char c : word) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\\': text += "\\\\"; break;
        case '\n': text += "\\n"; break;
        case '\r': text += "\\r"; break;
        case '\t': text += "\\t"; break;
        default:
            if (byte < 0x20 || byte == 0x7f) {
                text += "\\x";
                text += hexDigits[byte >> 4];
                text += hexDigits[byte & 0xf];
            } else {
                text += c;
            }
        }
    }
    return text;
}

} // namespace relay::protocol
