/*
 * Computes the CRC-32 of a byte range one byte at a time, through a 256-entry table built at
 * compile time.
 */
#include "crc32.h"

#include <array>

namespace serialnumber {

namespace {

constexpr std::array<std::uint32_t, 256> table()
{
    std::array<std::uint32_t, 256> entries{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t value = i;
        // Byte 0x80 is shifted seven times to 1, and the eighth step yields 0xEDB88320.
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
        entries[i] = value;
    }
    return entries;
}

constexpr std::array<std::uint32_t, 256> crcTable = table();

} // namespace

std::uint32_t crc32(const void *data, std::size_t size)
{
    // An empty range gives 0.
    std::uint32_t crc = 0xFFFFFFFFu;
    const auto *bytes = static_cast<const unsigned char *>(data);
    for (std::size_t i = 0; i < size; ++i)
        crc = crcTable[(crc ^ bytes[i]) & 0xff] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

} // namespace serialnumber
