// A serial number's formats: the station file's format text, a scanner's value and a number on
// their way into an image. A number that fits is written in exactly the format's width and read
// back as itself; one that does not is refused; a patch changes the number's and the CRC's bytes
// only, or nothing.

#include "fuzzcheck.h"
#include "imagepatch.h"
#include "serialformat.h"

#include <algorithm>

using serialnumber::SerialFormat;

namespace {

// The number the bytes hold, read as the format writes it.
std::optional<std::uint64_t> readBack(const SerialFormat &format, const std::string &bytes)
{
    // The little-endian kinds hold raw bytes, lowest first, so the loop starts at the last byte
    // and shifts it upwards: 34 12 00 00 becomes 0x1234.
    if (format.kind == SerialFormat::Kind::Le32 || format.kind == SerialFormat::Kind::Le64) {
        std::uint64_t number = 0;
        // The test compares before it decrements, so the unsigned index stops at 0 without
        // wrapping inside the body.
        for (std::size_t i = bytes.size(); i-- > 0;)
            number = number << 8 | static_cast<unsigned char>(bytes[i]);
        return number;
    }
    // Every other kind goes through the scanner's own reader, so encode() and readScanned() are
    // held to agree on the same characters.
    return serialnumber::readScanned(format, bytes).number;
}

} // namespace

// The order of the Consume calls decides which bytes become which value, so moving one gives saved
// inputs another meaning.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string formatText = input.ConsumeRandomLengthString(24);
    const serialnumber::FormatRead read = serialnumber::readFormat(formatText);
    // Exactly one of the two may be present: a format without a problem, or a problem without a
    // format.
    FUZZ_CHECK(read.format.has_value() == read.problem.empty(), "a format is both read and refused, or neither");
    if (!read.format)
        return 0;
    const SerialFormat format = *read.format;
    FUZZ_CHECK(format.width >= 1 && format.width <= 20, "a width outside 1 to 20");

    const std::uint64_t number = input.ConsumeIntegral<std::uint64_t>();
    const serialnumber::Encoded encoded = serialnumber::encode(format, number);
    // Both directions are checked: largestNumber() itself must be taken, and one more than it
    // refused.
    FUZZ_CHECK(encoded.problem.empty() == (number <= serialnumber::largestNumber(format)),
               "a number refused that fits, or taken that does not");
    if (encoded.problem.empty()) {
        FUZZ_CHECK(encoded.bytes.size() == std::size_t(format.width), "the bytes are not the format's width");
        FUZZ_CHECK(readBack(format, encoded.bytes) == number, "the bytes do not read back as the number");
        FUZZ_CHECK(serialnumber::readScanned(format, serialnumber::numberText(format, number)).number == number,
                   "the number's text does not scan as the number");
    }

    const std::string scannedText = input.ConsumeRandomLengthString(32);
    const serialnumber::Scanned scanned = serialnumber::readScanned(format, scannedText);
    FUZZ_CHECK(scanned.number.has_value() == scanned.problem.empty(), "a value is both read and refused, or neither");
    // readScanned() may not let through a number that encode() would then refuse for the same
    // format.
    if (scanned.number)
        FUZZ_CHECK(serialnumber::encode(format, *scanned.number).problem.empty(),
                   "a scanned number does not fit its own format");

    serialnumber::Numbering numbering;
    numbering.format = format;
    // The image may be shorter than these offsets, so places inside it, across its end and beyond
    // it are all tried.
    numbering.offset = input.ConsumeIntegralInRange<std::uint64_t>(0, 80);
    numbering.overwrite = input.ConsumeBool();
    if (input.ConsumeBool())
        numbering.crc32Offset = input.ConsumeIntegralInRange<std::uint64_t>(0, 80);
    // This takes whatever is left of the input, so it has to come after all other values.
    const std::string image = input.ConsumeRemainingBytesAsString();
    // patchImage() works in place; the untouched copy is what the checks below compare against.
    std::string patched = image;
    const std::string problem = serialnumber::patchImage(patched, numbering, number);
    if (!problem.empty()) {
        FUZZ_CHECK(patched == image, "a refused patch changed the image");
        return 0;
    }
    // The loop below indexes both strings up to the image's size, so equal sizes have to be
    // established first.
    FUZZ_CHECK(patched.size() == image.size(), "a patch changed the image's size");
    FUZZ_CHECK(patched.compare(std::size_t(numbering.offset), encoded.bytes.size(), encoded.bytes) == 0,
               "the number is not at its offset");
    for (std::size_t i = 0; i < image.size(); ++i) {
        // Both places are half-open ranges: offset 10 and width 4 cover bytes 10 to 13.
        const bool numberPlace = i >= numbering.offset && i < numbering.offset + std::size_t(format.width);
        const bool crcPlace = numbering.crc32Offset && i >= *numbering.crc32Offset && i < *numbering.crc32Offset + 4;
        // The erased test looks at the original image, as the patched one already holds the new
        // bytes. Without overwrite, the CRC's place must have been 0xff just like the number's.
        if (!numberPlace && !crcPlace)
            FUZZ_CHECK(patched[i] == image[i], "a patch changed a byte outside the number and the CRC");
        else if (!numbering.overwrite)
            FUZZ_CHECK(static_cast<unsigned char>(image[i]) == 0xff, "a patch wrote over bytes that were not erased");
    }
    return 0;
}
