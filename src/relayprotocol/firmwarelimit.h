#pragma once

namespace relay::protocol {

// The largest firmware file any write takes. The largest STM32 flash is 4 MiB, and stm32flash also
// reads Intel HEX, whose 16 bytes a line take 45 characters: under 3 bytes of text a byte. A larger
// file is no image for any chip: it is refused before anything reads it, so that hashing it never
// holds up a write.
constexpr long long largestFlash = 4LL * 1024 * 1024;
constexpr long long largestFirmware = 3 * largestFlash;

} // namespace relay::protocol
