#pragma once

#include <cstddef>
#include <cstdint>

namespace serialnumber {

// CRC-32 as zlib, Ethernet and PNG compute it (IEEE 802.3, polynomial 0x04C11DB7 reflected,
// initial value and final XOR 0xFFFFFFFF): a reader checks an image with zlib.crc32() or cksum -a crc32b.
std::uint32_t crc32(const void *data, std::size_t size);

} // namespace serialnumber
