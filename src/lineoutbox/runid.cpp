/*
 * Makes run ids from 16 random bytes written as hexadecimal, and checks the form of ids that come
 * from elsewhere. Both sides take the dash positions from isDash(), so they agree on the layout.
 */
#include "runid.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <sys/random.h>

namespace lineoutbox {

namespace {

constexpr std::size_t runIdLength = 36;

bool isDash(std::size_t at)
{
    return at == 8 || at == 13 || at == 18 || at == 23;
}

} // namespace

std::string newRunId()
{
    unsigned char bytes[16];
    std::size_t got = 0;
    // getrandom without flags blocks only until the kernel's pool is first seeded, early at boot.
    while (got < sizeof bytes) {
        // A call may give fewer bytes than asked for, so the next one continues after those
        // already there.
        const ssize_t read = getrandom(bytes + got, sizeof bytes - got, 0);
        if (read > 0)
            got += std::size_t(read);
        else if (read < 0 && errno != EINTR)
            return {};
    }
    bytes[6] = (bytes[6] & 0x0F) | 0x40; // version 4
    bytes[8] = (bytes[8] & 0x3F) | 0x80; // the variant of RFC 4122
    std::string id;
    for (std::size_t i = 0; i < sizeof bytes; ++i) {
        // The position is counted in the text, dashes included: four bytes give 8 characters and
        // the first dash, two more bytes reach 13 and the second.
        if (isDash(id.size()))
            id += '-';
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        id += hex;
    }
    return id;
}

bool isRunId(std::string_view text)
{
    if (text.size() != runIdLength)
        return false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        // The version and variant digits are not checked: any lowercase hexadecimal digit passes
        // there.
        if (isDash(at) ? c != '-' : !hex)
            return false;
    }
    return true;
}

} // namespace lineoutbox
