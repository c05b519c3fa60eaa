/*
 * Turns a serial number into the bytes an image holds, and a scanned text back into a number.
 * readFormat yields the kind and width that the other functions work from; largestNumber derives
 * the upper limit from them, and both encode and readScanned measure against that limit, so the
 * two directions agree on what fits. The functions keep no state and report a refusal as a
 * sentence beside the empty result.
 */
#include "serialformat.h"

#include <limits>

namespace serialnumber {

namespace {

constexpr int mostDecimalDigits = 20; // UINT64_MAX has 20 digits
constexpr int mostHexDigits = 16;

// A positive width of at most most digits, or 0.
int widthOf(std::string_view digits, int most)
{
    // Two characters suffice for the largest width, 20, and keep the sum below far from overflow.
    // 05 reads as 5, while 0, 1x and, for decimal, 21 all give 0.
    if (digits.empty() || digits.size() > 2)
        return 0;
    int width = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9')
            return 0;
        width = width * 10 + (digit - '0');
    }
    return width <= most ? width : 0;
}

int digitValue(char digit, bool hex)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (hex && digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (hex && digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

std::string formatName(const SerialFormat &format)
{
    switch (format.kind) {
    case SerialFormat::Kind::Le32:
        return "le32";
    case SerialFormat::Kind::Le64:
        return "le64";
    case SerialFormat::Kind::AsciiDec:
        return "ascii-dec:" + std::to_string(format.width);
    case SerialFormat::Kind::AsciiHex:
        break;
    }
    return "ascii-hex:" + std::to_string(format.width);
}

} // namespace

FormatRead readFormat(std::string_view text)
{
    if (text == "le32")
        return {SerialFormat{SerialFormat::Kind::Le32, 4}, {}};
    if (text == "le64")
        return {SerialFormat{SerialFormat::Kind::Le64, 8}, {}};
    constexpr std::string_view decimal = "ascii-dec:", hex = "ascii-hex:";
    if (text.substr(0, decimal.size()) == decimal) {
        if (const int width = widthOf(text.substr(decimal.size()), mostDecimalDigits))
            return {SerialFormat{SerialFormat::Kind::AsciiDec, width}, {}};
        return {{}, "the width of ascii-dec is not a number from 1 to 20"};
    }
    if (text.substr(0, hex.size()) == hex) {
        if (const int width = widthOf(text.substr(hex.size()), mostHexDigits))
            return {SerialFormat{SerialFormat::Kind::AsciiHex, width}, {}};
        return {{}, "the width of ascii-hex is not a number from 1 to 16"};
    }
    return {{}, "the format is not le32, le64, ascii-dec:<width> or ascii-hex:<width>"};
}

std::uint64_t largestNumber(const SerialFormat &format)
{
    switch (format.kind) {
    case SerialFormat::Kind::Le32:
        return std::numeric_limits<std::uint32_t>::max();
    case SerialFormat::Kind::Le64:
        return std::numeric_limits<std::uint64_t>::max();
    case SerialFormat::Kind::AsciiDec: {
        // 10^20 exceeds 64 bits, so at width 20 the limit is that of the type. Width 19 still fits
        // the product, and width 3 gives 1000 - 1 = 999.
        if (format.width >= mostDecimalDigits)
            return std::numeric_limits<std::uint64_t>::max();
        std::uint64_t power = 1;
        for (int i = 0; i < format.width; ++i)
            power *= 10;
        return power - 1;
    }
    case SerialFormat::Kind::AsciiHex:
        break;
    }
    // Shifting a 64-bit value by 64 is undefined, so width 16 is answered apart; width 2 gives 2^8
    // - 1 = 255.
    return format.width >= mostHexDigits ? std::numeric_limits<std::uint64_t>::max()
                                         : (std::uint64_t(1) << (4 * format.width)) - 1;
}

Encoded encode(const SerialFormat &format, std::uint64_t number)
{
    if (number > largestNumber(format))
        return {{}, "the number " + std::to_string(number) + " does not fit " + formatName(format)};
    std::string bytes(std::size_t(format.width), '\0');
    switch (format.kind) {
    case SerialFormat::Kind::Le32:
    case SerialFormat::Kind::Le64:
        // The width alone, 4 or 8, tells le32 from le64 here. 0x0102 in le32 becomes 02 01 00 00.
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = char((number >> (8 * i)) & 0xff);
        break;
    case SerialFormat::Kind::AsciiDec:
        // Filled from the last digit back, so the places left once number reaches 0 become leading
        // zeros: 42 at width 5 is 00042.
        for (std::size_t i = bytes.size(); i-- > 0; number /= 10)
            bytes[i] = char('0' + number % 10);
        break;
    case SerialFormat::Kind::AsciiHex:
        for (std::size_t i = bytes.size(); i-- > 0; number >>= 4)
            bytes[i] = "0123456789ABCDEF"[number & 0xf];
        break;
    }
    return {bytes, {}};
}

Scanned readScanned(const SerialFormat &format, std::string_view text)
{
    const bool hex = format.kind == SerialFormat::Kind::AsciiHex;
    const char *digits = hex ? "hex digits" : "decimal digits";
    if (text.empty())
        return {{}, "the value is empty"};
    // 4294967295 has 10 digits and the largest 64-bit number has 20; the ASCII kinds allow their
    // own width.
    const std::size_t mostDigits = format.kind == SerialFormat::Kind::Le32 ? 10
        : format.kind == SerialFormat::Kind::Le64                        ? std::size_t(mostDecimalDigits)
                                                                          : std::size_t(format.width);
    // Checked before the length, so a foreign character is reported first, and the conversion
    // below can rely on digitValue not being negative.
    for (const char digit : text)
        if (digitValue(digit, hex) < 0)
            return {{}, "\"" + std::string(1, digit) + "\" is not one of the " + digits + " that " + formatName(format)
                         + " takes"};
    if (text.size() > mostDigits)
        return {{}, "the value has " + std::to_string(text.size()) + " digits, more than the " + std::to_string(mostDigits)
                     + " of " + formatName(format)};
    // Twenty decimal digits can exceed 64 bits.
    const std::uint64_t base = hex ? 16 : 10;
    std::uint64_t number = 0;
    for (const char digit : text) {
        const auto value = std::uint64_t(digitValue(digit, hex));
        // Tested before multiplying: number * base + value exceeds 64 bits exactly when number is
        // above (max - value) / base, rounded down.
        if (number > (std::numeric_limits<std::uint64_t>::max() - value) / base)
            return {{}, "the value is larger than " + formatName(format) + " holds"};
        number = number * base + value;
    }
    // Ten digits can still exceed le32: 4294967296 passes the loop and is refused here.
    if (number > largestNumber(format))
        return {{}, "the value is larger than " + formatName(format) + " holds"};
    return {number, {}};
}

std::string numberText(const SerialFormat &format, std::uint64_t number)
{
    // encode gives empty bytes for a number that does not fit, so the text is empty then.
    if (format.kind == SerialFormat::Kind::AsciiHex)
        return encode(format, number).bytes;
    return std::to_string(number);
}

} // namespace serialnumber
