/*
 * Checks where a board's number and its optional CRC-32 go, and writes both into an image held in
 * memory. numberingProblem judges a numbering by itself, with no image at hand; patchImage works
 * on one image and one number, and tests both places before it changes a byte. Both apply the rule
 * that the number ends at or before the CRC, so patchImage does not depend on an earlier call of
 * numberingProblem for it.
 */
#include "imagepatch.h"

#include "crc32.h"

#include <algorithm>
#include <limits>

namespace serialnumber {

namespace {

constexpr std::size_t crcBytes = 4;

// The place [offset, offset + size) in the image: why it cannot be written; empty when it can.
std::string placeProblem(const std::string &image, std::uint64_t offset, std::size_t size, bool overwrite,
                         const char *what)
{
    // Subtracting, rather than adding size to offset, cannot wrap for an offset near 2^64. With a
    // 100-byte image, offset 98 leaves 2 bytes, too few for a 4-byte CRC.
    if (offset > image.size() || image.size() - offset < size)
        return std::string(what) + " at offset " + std::to_string(offset) + " (" + std::to_string(size)
            + " bytes) lies outside the image of " + std::to_string(image.size()) + " bytes";
    if (!overwrite
        && !std::all_of(image.begin() + std::ptrdiff_t(offset), image.begin() + std::ptrdiff_t(offset + size),
                        [](char byte) { return static_cast<unsigned char>(byte) == 0xff; }))
        return "the image's bytes at offset " + std::to_string(offset) + " for " + what
            + " are not erased (0xFF), and the station file does not say they may be replaced (serial-overwrite = allowed)";
    return {};
}

// The CRC covers the bytes before it: the number among them, never under the CRC's own bytes.
std::string crcPlaceProblem(const Numbering &numbering)
{
    // The distance is taken only once the CRC is known to start at or after the number: offset
    // 0x100 with width 8 allows a CRC from 0x108 on.
    if (numbering.crc32Offset
        && (*numbering.crc32Offset < numbering.offset
            || *numbering.crc32Offset - numbering.offset < std::uint64_t(numbering.format.width)))
        return "the serial number does not lie wholly before crc32-offset, outside the bytes the CRC-32 covers";
    return {};
}

} // namespace

std::string numberingProblem(const Numbering &numbering)
{
    const std::uint64_t largest = largestNumber(numbering.format);
    if (numbering.first > numbering.last)
        return "serial-first is larger than serial-last";
    if (numbering.last > largest)
        return "serial-last is larger than the format holds (" + std::to_string(largest) + ")";
    if (numbering.step == 0)
        return "serial-step is 0";
    const std::uint64_t width = std::uint64_t(numbering.format.width);
    // The number's end, offset + width, must fit 64 bits.
    if (numbering.offset > std::numeric_limits<std::uint64_t>::max() - width)
        return "serial-offset is too large";
    return crcPlaceProblem(numbering);
}

bool looksLikeIntelHex(const std::string &image)
{
    return !image.empty() && image.front() == ':';
}

std::string patchImage(std::string &image, const Numbering &numbering, std::uint64_t number)
{
    if (looksLikeIntelHex(image))
        return "the image is Intel HEX: a serial number is written into a binary image only";
    const Encoded encoded = encode(numbering.format, number);
    if (!encoded.problem.empty())
        return encoded.problem;
    if (std::string problem = crcPlaceProblem(numbering); !problem.empty())
        return problem;
    if (std::string problem = placeProblem(image, numbering.offset, encoded.bytes.size(), numbering.overwrite,
                                           "the serial number");
        !problem.empty())
        return problem;
    if (numbering.crc32Offset) {
        if (std::string problem =
                placeProblem(image, *numbering.crc32Offset, crcBytes, numbering.overwrite, "the CRC-32");
            !problem.empty())
            return problem;
    }
    std::copy(encoded.bytes.begin(), encoded.bytes.end(), image.begin() + std::ptrdiff_t(numbering.offset));
    if (numbering.crc32Offset) {
        const std::size_t at = std::size_t(*numbering.crc32Offset);
        // The CRC's offset is also the count of bytes hashed, and the number must already be among
        // them.
        const std::uint32_t crc = crc32(image.data(), at);
        // The lowest byte goes first: 0x12345678 is stored as 78 56 34 12.
        for (std::size_t i = 0; i < crcBytes; ++i)
            image[at + i] = char((crc >> (8 * i)) & 0xff);
    }
    return {};
}

} // namespace serialnumber
