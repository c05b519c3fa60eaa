#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace relay {

// One request of the window, read from the front of the bytes it has sent.
struct WindowRequest
{
    enum class Kind {
        Incomplete,    // more bytes are needed to read it
        Unacceptable,  // no request the relay offers: the connection ends, for the reason given
        WindowStarted, // relay::protocol::windowStarted
        Stop,
        OversizeStop,
        Unplugged,
        Again,
        Note,
        OtherRun,
        ScannedAgain,
    };
    Kind kind = Kind::Incomplete;
    std::size_t size = 0;               // the bytes it takes, payload and all; 0 unless read whole
    std::string note;                   // of a Note; of a ScannedAgain, the value scanned
    std::vector<std::string> arguments; // of an OtherRun, without the program
    std::string reason;                 // why it is unacceptable
};

// Pure, so that it can be fed any bytes: a request is read whole or not at all, and a payload is
// never read as further requests.
WindowRequest readWindowRequest(std::string_view bytes);

// Why the relay does not run these arguments, the first run's program with them; empty when it
// does. It runs what the window offers: the first run's arguments again, or the first run's "-i"
// with its value and the port words after it, lifting the read protection with "-k".
std::string refusedArguments(char *const firstRun[], const std::vector<std::string> &arguments);

} // namespace relay
