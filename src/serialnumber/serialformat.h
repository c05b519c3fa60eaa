#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How a board's serial number is written into its image, and how a scanned barcode is read as one.
namespace serialnumber {

struct SerialFormat
{
    enum class Kind { Le32, Le64, AsciiDec, AsciiHex };
    Kind kind = Kind::Le32;
    int width = 4; // the bytes it takes in the image: 4, 8, or the ASCII text's fixed width
};

// "le32", "le64", "ascii-dec:<width>" (1 to 20 digits) or "ascii-hex:<width>" (1 to 16 digits).
struct FormatRead
{
    std::optional<SerialFormat> format;
    std::string problem; // why the text is not a format; empty when it is one
};
FormatRead readFormat(std::string_view text);

// The largest number the format can hold: 10^width - 1 digits of decimal, 16^width - 1 of hex.
std::uint64_t largestNumber(const SerialFormat &format);

// The number's bytes in the image: little-endian, or ASCII with leading zeros and uppercase hex
// digits, exactly format.width bytes.
struct Encoded
{
    std::string bytes;
    std::string problem; // why the number does not fit; empty when it does
};
Encoded encode(const SerialFormat &format, std::uint64_t number);

// A scanned value as a number of the format: decimal digits for le32, le64 and ascii-dec, hex
// digits of either case for ascii-hex; no sign, no space, no prefix, at most the format's width of
// digits, and no larger than the format holds.
struct Scanned
{
    std::optional<std::uint64_t> number;
    std::string problem; // why the value is not a number of the format, in words for the operator
};
Scanned readScanned(const SerialFormat &format, std::string_view text);

// A number as the station's records and the bench log write it: in decimal, or for ascii-hex in the
// image's own hex digits, so that the log reads as the board does.
std::string numberText(const SerialFormat &format, std::uint64_t number);

} // namespace serialnumber
