/*
 * Computes SHA-256 sums and, with them, fingerprints of firmware files that show whether a file
 * changed. Sha256 gathers input into blocks, compresses each full one into its state, and pads the
 * rest in hexDigest. fingerprintFile feeds a regular file through it and gives a sum only if the
 * file stayed the same from open to end. sameBytes then compares two such fingerprints.
 */
#include "sha256.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace runlog {

namespace {

constexpr std::array<std::uint32_t, 64> roundConstants{
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// bits must be from 1 to 31, as a shift by 32 is undefined.
constexpr std::uint32_t rotateRight(std::uint32_t value, int bits)
{
    return value >> bits | value << (32 - bits);
}

} // namespace

Sha256::Sha256()
    : m_state{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19}
{
}

// Reads 64 bytes from block, as sixteen big-endian words whatever the machine's own byte order,
// and spreads them to 64 words, one for each round.
void Sha256::compress(const std::uint8_t *block)
{
    std::array<std::uint32_t, 64> w;
    for (int i = 0; i < 16; ++i)
        w[i] = std::uint32_t(block[4 * i]) << 24 | std::uint32_t(block[4 * i + 1]) << 16
            | std::uint32_t(block[4 * i + 2]) << 8 | std::uint32_t(block[4 * i + 3]);
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = rotateRight(w[i - 15], 7) ^ rotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = rotateRight(w[i - 2], 17) ^ rotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::array<std::uint32_t, 8> v = m_state;
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t s1 = rotateRight(v[4], 6) ^ rotateRight(v[4], 11) ^ rotateRight(v[4], 25);
        const std::uint32_t choice = (v[4] & v[5]) ^ (~v[4] & v[6]);
        const std::uint32_t t1 = v[7] + s1 + choice + roundConstants[i] + w[i];
        const std::uint32_t s0 = rotateRight(v[0], 2) ^ rotateRight(v[0], 13) ^ rotateRight(v[0], 22);
        const std::uint32_t majority = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
        const std::uint32_t t2 = s0 + majority;
        // The right side is built whole from the old values before v changes, so the shift by one
        // place needs no temporaries.
        v = {t1 + t2, v[0], v[1], v[2], v[3] + t1, v[4], v[5], v[6]};
    }
    // Added to the state and not put in its place: each block's result builds on all blocks before
    // it.
    for (int i = 0; i < 8; ++i)
        m_state[i] += v[i];
}

void Sha256::add(const void *data, std::size_t size)
{
    const auto *bytes = static_cast<const std::uint8_t *>(data);
    m_totalBytes += size;
    while (size > 0) {
        // Never 0, as a full block is compressed and m_blockUsed reset at once; the loop therefore
        // always moves on.
        const std::size_t taken = std::min(size, m_block.size() - m_blockUsed);
        std::memcpy(m_block.data() + m_blockUsed, bytes, taken);
        m_blockUsed += taken;
        bytes += taken;
        size -= taken;
        if (m_blockUsed == m_block.size()) {
            compress(m_block.data());
            m_blockUsed = 0;
        }
    }
}

// Ends the sum: the padding goes through add and changes the state, so call it once, after the
// last data.
std::string Sha256::hexDigest()
{
    // Taken before the padding, which add counts as well.
    const std::uint64_t bits = m_totalBytes * 8;
    const std::uint8_t one = 0x80;
    add(&one, 1);
    const std::uint8_t zero = 0;
    // Leaves room for the eight length bytes, which complete the last block and so have add
    // compress it. After "abc" 52 zeros follow the 0x80; after 60 bytes the zeros first fill that
    // block, then 56 bytes of another.
    while (m_blockUsed != 56)
        add(&zero, 1);
    std::uint8_t length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = std::uint8_t(bits >> (56 - 8 * i));
    add(length, sizeof length);
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (std::uint32_t word : m_state)
        for (int shift = 28; shift >= 0; shift -= 4)
            hex += digits[(word >> shift) & 0xf];
    return hex;
}

namespace {

FileIdentity identityOf(const struct stat &status)
{
    return {status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
}

} // namespace

bool FileIdentity::operator==(const FileIdentity &other) const
{
    return device == other.device && inode == other.inode && size == other.size
        && modifiedSeconds == other.modifiedSeconds && modifiedNanoseconds == other.modifiedNanoseconds;
}

FirmwareFingerprint fingerprintFile(const std::string &path, long long mostBytes)
{
    // Links are followed, as the tool follows them; but a device behind a name is never opened, as
    // opening a serial port alone may reset a board, and a named pipe is not waited on.
    struct stat named;
    if (stat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
        return {};
    FirmwareFingerprint tooLarge;
    tooLarge.tooLarge = true;
    // A negative mostBytes means no limit, and a file of exactly mostBytes is read.
    if (mostBytes >= 0 && named.st_size > mostBytes) {
        tooLarge.tooLargeSize = named.st_size;
        return tooLarge;
    }
    // The name may lead elsewhere since stat: O_NONBLOCK keeps the open from waiting on a pipe,
    // and the device and inode compared below drop any other file.
    const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0)
        return {};
    struct stat opened;
    if (fstat(file, &opened) != 0 || opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) {
        close(file);
        return {};
    }
    Sha256 sum;
    long long size = 0;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = read(file, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            close(file);
            return {};
        }
        if (got == 0)
            break;
        sum.add(buffer, std::size_t(got));
        size += got;
        // The file may have grown since stat. The size reported is then what was read so far, not
        // the file's full length.
        if (mostBytes >= 0 && size > mostBytes) {
            close(file);
            tooLarge.tooLargeSize = size;
            return tooLarge;
        }
    }
    // Written to while it was read: the bytes summed are no state the file was ever in.
    struct stat after;
    // The size must also equal the bytes read, so that the sum covers the whole file.
    const bool unchanged = fstat(file, &after) == 0 && identityOf(after) == identityOf(opened) && after.st_size == size;
    close(file);
    if (!unchanged)
        return {};
    FirmwareFingerprint fingerprint;
    fingerprint.size = size;
    fingerprint.sha256 = sum.hexDigest();
    fingerprint.identity = identityOf(opened);
    return fingerprint;
}

// Stricter than equal sums: a file rewritten with the same bytes has a new modification time, or a
// new inode, and counts as changed. A negative size on either side never matches.
bool sameBytes(const FirmwareFingerprint &before, const FirmwareFingerprint &after)
{
    return before.size >= 0 && after.size >= 0 && before.sha256 == after.sha256 && before.identity == after.identity;
}

} // namespace runlog
