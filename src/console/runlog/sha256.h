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

// Which file a name led to, and when that file last changed: a file replaced, or written to, has
// another identity.
struct FileIdentity
{
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = -1;
    long long modifiedSeconds = 0;
    long long modifiedNanoseconds = 0;
    bool operator==(const FileIdentity &other) const;
};

// What the bench log says of the firmware.
struct FirmwareFingerprint
{
    long long size = -1; // -1 when the file could not be read
    std::string sha256;  // empty then as well
    // Larger than the bound it was read with: not read, its size as the file system gives it.
    bool tooLarge = false;
    long long tooLargeSize = -1;
    FileIdentity identity; // of the file read, as it was once read
};

// Reads a regular file only, through links as the tool does: reading it can neither block nor
// touch a device. A file larger than mostBytes, where that is not negative, is not read through;
// one that its size shows to be larger is not read at all.
FirmwareFingerprint fingerprintFile(const std::string &path, long long mostBytes = -1);

// Both read whole, the same file, unchanged in between, byte for byte.
bool sameBytes(const FirmwareFingerprint &before, const FirmwareFingerprint &after);

} // namespace runlog
