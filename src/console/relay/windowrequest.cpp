/*
 * Reads one request from the front of the window's bytes and decides which arguments a further run
 * may have. The first byte selects the form: a request of that one byte, or a frame with a length
 * and a payload. Too few bytes give an Incomplete result, so the same bytes can be read again once
 * more have come. A well-formed run request is not yet an allowed one: refusedArguments compares
 * its words with those of the first run.
 */
#include "windowrequest.h"

#include "messageframe.h"
#include "printableword.h"
#include "relayprotocol.h"

namespace relay {

namespace {

WindowRequest unacceptable(std::string reason)
{
    WindowRequest request;
    request.kind = WindowRequest::Kind::Unacceptable;
    request.reason = std::move(reason);
    return request;
}

WindowRequest whole(WindowRequest::Kind kind, std::size_t size)
{
    WindowRequest request;
    request.kind = kind;
    request.size = size;
    return request;
}

// A request of the form kind, length, payload, refused as soon as its length is known to be too long.
WindowRequest framedRequest(std::string_view bytes, WindowRequest::Kind kind, std::size_t mostBytes,
                            const char *what)
{
    if (bytes.size() < protocol::headerSize)
        return {};
    const std::size_t length = protocol::declaredLength(bytes);
    if (length > mostBytes)
        return unacceptable(std::string(what) + " of " + std::to_string(length) + " bytes, more than the "
                            + std::to_string(mostBytes) + " it may have");
    // No frame here means that the payload is still arriving; its length has already passed the
    // limit.
    const std::optional<protocol::Frame> frame = protocol::frameAt(bytes);
    if (!frame)
        return {};
    WindowRequest request = whole(kind, frame->size);
    if (kind == WindowRequest::Kind::Note || kind == WindowRequest::Kind::ScannedAgain) {
        request.note = frame->payload;
        return request;
    }
    const std::string_view payload = frame->payload;
    // The closing zero byte guarantees that each find below succeeds. The six bytes "-k", zero,
    // "-i", zero give ends 2 and 5, so start goes 0, 3, 6 and the loop stops. Two zero bytes in a
    // row give an empty argument, which is kept.
    if (payload.empty() || payload.back() != '\0')
        return unacceptable("a run whose last argument is not ended by a zero byte");
    for (std::size_t start = 0; start < payload.size();) {
        const std::size_t end = payload.find('\0', start);
        request.arguments.emplace_back(payload.substr(start, end - start));
        start = end + 1;
    }
    return request;
}

// Enough of the words for the record to show what was asked.
std::string commandWords(const std::vector<std::string> &words)
{
    constexpr std::size_t mostShown = 300;
    std::string line;
    for (const std::string &word : words)
        line += (line.empty() ? "" : " ") + protocol::printableWord(word);
    return line.size() > mostShown ? line.substr(0, mostShown) + "..." : line;
}

} // namespace

WindowRequest readWindowRequest(std::string_view bytes)
{
    using Kind = WindowRequest::Kind;
    if (bytes.empty())
        return {};
    switch (bytes.front()) {
    case protocol::windowStarted:
        return whole(Kind::WindowStarted, 1);
    case protocol::stopRequest:
        return whole(Kind::Stop, 1);
    case protocol::oversizeStopRequest:
        return whole(Kind::OversizeStop, 1);
    case protocol::unpluggedNotice:
        return whole(Kind::Unplugged, 1);
    case protocol::againRequest:
        return whole(Kind::Again, 1);
    case protocol::noteRequest:
        return framedRequest(bytes, Kind::Note, protocol::mostNoted, "a note");
    case protocol::scannedAgainRequest:
        return framedRequest(bytes, Kind::ScannedAgain, protocol::mostScanned, "a scanned value");
    case protocol::otherRunRequest:
        return framedRequest(bytes, Kind::OtherRun, protocol::mostRequestedArguments, "a run request");
    default:
        // Without the cast, byte 255 would be shown as -1 where char is signed.
        return unacceptable("an unknown request, byte " + std::to_string(static_cast<unsigned char>(bytes.front())));
    }
}

std::string refusedArguments(char *const firstRun[], const std::vector<std::string> &arguments)
{
    std::vector<std::string> first;
    for (char *const *word = firstRun + 1; *word; ++word)
        first.emplace_back(*word);
    // The words must match in number, order and spelling.
    if (arguments == first)
        return {};
    for (std::size_t i = 0; i + 1 < first.size(); ++i) {
        // A firmware path is no option, whatever it says.
        if (first[i] == "-w")
            ++i;
        if (first[i] != "-i")
            continue;
        // With a first run of "-w a.bin -i x port", i is 2 at "-i", and the one other list
        // accepted is "-k -i x port": what stood before "-i" is left out.
        std::vector<std::string> liftProtection{"-k"};
        liftProtection.insert(liftProtection.end(), first.begin() + std::ptrdiff_t(i), first.end());
        if (arguments == liftProtection)
            return {};
        break;
    }
    return "a run with arguments it does not offer: " + commandWords(arguments);
}

} // namespace relay
