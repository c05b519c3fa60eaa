#pragma once

#include "serialformat.h"

#include <cstdint>
#include <optional>
#include <string>

namespace serialnumber {

// Where and how a station writes each board's number into its image.
struct Numbering
{
    enum class Source { Counter, Barcode };
    std::uint64_t offset = 0; // from the image's first byte
    SerialFormat format;
    std::uint64_t first = 0; // the station's range, both ends included
    std::uint64_t last = 0;
    std::uint64_t step = 1;
    Source source = Source::Counter;
    // The bytes at the number's place (and the CRC's) may hold anything; otherwise they must be
    // erased flash, 0xFF, so that a number is never written over code or data by mistake.
    bool overwrite = false;
    // Where the CRC-32 (see crc32()) of every byte before it goes, little-endian, after the number is in.
    std::optional<std::uint64_t> crc32Offset;
};

// Why a station's numbering cannot be: a range that is empty or does not fit the format, a number
// that does not lie before the CRC it should be covered by; empty when it can.
std::string numberingProblem(const Numbering &numbering);

// An image beginning with ':' is one stm32flash reads as Intel HEX, whose bytes are not at their
// offsets in the file: a number is patched into a binary image only.
bool looksLikeIntelHex(const std::string &image);

// Writes the number into the image, then its CRC-32 where there is a place for it. Refuses, leaving
// the image as it was, a place outside the image, bytes that are not erased unless they may be
// replaced, an Intel HEX image, and a number that does not fit the format. Returns why; empty when
// the image is patched.
std::string patchImage(std::string &image, const Numbering &numbering, std::uint64_t number);

} // namespace serialnumber
