#pragma once

#include "relayprotocol.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// How a message between the relay and its window is framed, on both sides: one kind byte, the
// payload's length (4 bytes, little-endian), the payload.
namespace relay::protocol {

inline std::string framed(char kind, std::string_view payload)
{
    std::string frame(headerSize, kind);
    for (std::size_t i = 0; i < 4; ++i)
        frame[1 + i] = char((payload.size() >> (8 * i)) & 0xff);
    frame.append(payload);
    return frame;
}

// The payload length in a header that starts at bytes.
inline std::size_t declaredLength(std::string_view header)
{
    std::size_t length = 0;
    for (std::size_t i = 0; i < 4; ++i)
        length |= std::size_t(static_cast<unsigned char>(header[1 + i])) << (8 * i);
    return length;
}

struct Frame
{
    char kind = 0;
    std::string_view payload;
    std::size_t size = 0; // header and payload
};

// The message at the start of the bytes, once all of it is there.
inline std::optional<Frame> frameAt(std::string_view bytes)
{
    if (bytes.size() < headerSize)
        return std::nullopt;
    const std::size_t length = declaredLength(bytes);
    if (bytes.size() - headerSize < length)
        return std::nullopt;
    return Frame{bytes[0], bytes.substr(headerSize, length), headerSize + length};
}

} // namespace relay::protocol
