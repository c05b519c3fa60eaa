#pragma once

#include <string>
#include <string_view>

namespace lineoutbox {

// text as a JSON string, quotes included. A port's or a file's name can hold any bytes: '"' and '\'
// are escaped, every control character is written as \u00XX, and what is not UTF-8 becomes U+FFFD,
// one for each longest start of a sequence that could not be completed, so that whatever reads the
// message reads valid JSON and the same text as every other reader.
std::string jsonString(std::string_view text);

} // namespace lineoutbox
