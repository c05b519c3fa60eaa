// What a window sends its relay, and what the relay tells it of a run's end. Requests are read from
// the front of the bytes, whole or not at all: a request's payload is never read as further
// requests, none is longer than its kind may be, and the arguments of a run come back out as sent.
// The only runs taken are those the relay offers. An end's payload reads back as it was written.

#include "fuzzcheck.h"
#include "messageframe.h"
#include "relayprotocol.h"
#include "runend.h"
#include "windowrequest.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

void checkRequests(std::string_view bytes)
{
    using Kind = relay::WindowRequest::Kind;
    std::vector<std::string> firstRun{"/usr/bin/stm32flash", "-v", "-w", "/tmp/app.bin", "-i", "rts,-rts", "/dev/ttyUSB0"};
    std::vector<char *> firstArgv;
    for (std::string &word : firstRun)
        firstArgv.push_back(word.data());
    firstArgv.push_back(nullptr);
    const std::vector<std::string> again(firstRun.begin() + 1, firstRun.end());
    const std::vector<std::string> liftProtection{"-k", "-i", "rts,-rts", "/dev/ttyUSB0"};

    while (!bytes.empty()) {
        const relay::WindowRequest request = relay::readWindowRequest(bytes);
        if (request.kind == Kind::Incomplete) {
            FUZZ_CHECK(request.size == 0, "an incomplete request takes bytes");
            // All that is missing is more of the same request.
            FUZZ_CHECK(bytes.front() == relay::protocol::noteRequest || bytes.front() == relay::protocol::otherRunRequest,
                       "a one-byte request read as incomplete");
            return;
        }
        if (request.kind == Kind::Unacceptable) {
            FUZZ_CHECK(request.size == 0 && !request.reason.empty(), "an unacceptable request without its reason");
            return;
        }
        FUZZ_CHECK(request.size > 0 && request.size <= bytes.size(), "a request takes bytes it does not have");
        if (request.kind == Kind::Note) {
            FUZZ_CHECK(request.size == relay::protocol::headerSize + request.note.size(), "a note of another length");
            FUZZ_CHECK(request.note.size() <= relay::protocol::mostNoted, "a note longer than notes may be");
            FUZZ_CHECK(bytes.substr(relay::protocol::headerSize, request.note.size()) == request.note,
                       "a note other than the one sent");
        } else if (request.kind == Kind::OtherRun) {
            std::string joined;
            for (const std::string &argument : request.arguments)
                joined += argument + '\0';
            FUZZ_CHECK(relay::protocol::framed(relay::protocol::otherRunRequest, joined) == bytes.substr(0, request.size),
                       "a run's arguments other than those sent");
            const bool taken = relay::refusedArguments(firstArgv.data(), request.arguments).empty();
            FUZZ_CHECK(taken == (request.arguments == again || request.arguments == liftProtection),
                       "a run taken that the relay does not offer, or one it offers refused");
        } else {
            FUZZ_CHECK(request.size == 1, "a one-byte request of another length");
        }
        // Cut anywhere short of its end, the same request is not yet there.
        for (std::size_t cut = 0; cut < request.size; cut += 1 + cut / 8)
            FUZZ_CHECK(relay::readWindowRequest(bytes.substr(0, cut)).size == 0, "a request read from part of it");
        bytes.remove_prefix(request.size);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    checkRequests(bytes);

    // Whatever an end's payload holds, what is read from it is written and read back the same.
    const relay::protocol::RunEnd read = relay::protocol::parseEndPayload(bytes);
    const relay::protocol::RunEnd again = relay::protocol::parseEndPayload(relay::protocol::endPayload(read));
    const relay::protocol::RunEnd third = relay::protocol::parseEndPayload(relay::protocol::endPayload(again));
    FUZZ_CHECK(relay::protocol::endPayload(again) == relay::protocol::endPayload(third),
               "an end's payload does not read back as written");
    return 0;
}
