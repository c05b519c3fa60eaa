#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace runlog {

// SHA-256 (FIPS 180-4), fed in pieces of any size.
class Sha256
{
public:
    Sha256();
    void add(const void *data, std::size_t size);
    // The digest as 64 lowercase hex digits; the object is spent afterwards.
    std::string hexDigest();

private:
    void compress(const std::uint8_t *block);

    std::array<std::uint32_t, 8> m_state;
    std::array<std::uint8_t, 64> m_block{};
    std::size_t m_blockUsed = 0;
    std::uint64_t m_totalBytes = 0;
};

// What the bench log says of the firmware, read once as the run starts.
struct FirmwareFingerprint
{
    long long size = -1; // -1 when the file could not be read
    std::string sha256;  // empty then as well
};

// Reads a regular file only, through links as the tool does: reading it can neither block nor
// touch a device. A file larger than mostBytes, where that is not negative, is not read through.
FirmwareFingerprint fingerprintFile(const std::string &path, long long mostBytes = -1);

} // namespace runlog
