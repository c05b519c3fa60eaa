#pragma once

#include <cstddef>
#include <cstdint>

// What the relay, which owns the tool, tells the window that shows it, over a local stream socket:
// messages of one kind byte, a payload length (4 bytes, little-endian) and the payload. The window
// answers with single bytes, and sends a note for the record as a message of that form.
namespace relay::protocol {

enum Kind : char {
    RecordPath = 'L',  // where the run is recorded
    NotRecorded = 'N', // the run is not recorded, or its record was cut short; the payload says why
    NotStarted = 'F',  // the tool could not be started; the payload says why
    Output = 'O',      // bytes as the tool wrote them
    LeftOut = 'S',     // this many bytes (decimal) were not relayed: the window was behind
    Ended = 'E',       // "exit N MS" or "signal N MS", MS the milliseconds the tool ran
    NotLogged = 'B',   // after Ended: the run has no line in the bench log; the payload says why
};

// From the window, as soon as it has started on a display: a window that ends without it never
// reached one.
constexpr char windowStarted = 'W';
// From the window: stop the tool.
constexpr char stopRequest = 'T';
// From the window: stop the tool, whose output shows an image larger than the chip's flash.
constexpr char oversizeStopRequest = 'Z';
// From the window while the tool runs: the run's port went away, its board was unplugged. Whatever
// the tool reports, the run wrote that board in part at most.
constexpr char unpluggedNotice = 'U';
// From the window, once a run has ended: start the same program with the same arguments again, as a
// new run with its own record and the same messages.
constexpr char againRequest = 'A';
// From the window: a line for the current run's record, as a message of the same form as the relay's,
// of at most mostNoted bytes. Sent in one piece, so that the relay finds all of it at once.
constexpr char noteRequest = 'K';
constexpr std::size_t mostNoted = 512;
// From the window, once a run has ended: start the same program with other arguments, as a new run
// with its own record. A payload length (4 bytes, little-endian) follows, then each argument ended
// by a zero byte.
constexpr char otherRunRequest = 'R';
constexpr std::size_t mostRequestedArguments = 64 * 1024;

constexpr std::size_t headerSize = 5;

// Output a window keeps in its view anyway; more than this waiting for a slow window is dropped
// from the oldest end, after the first bytes, which hold what the tool says of image and chip.
constexpr std::size_t alwaysRelayedHead = 64 * 1024;
constexpr std::size_t mostWaiting = 2 * 1024 * 1024;

// Where the main window's frame is, "x,y,width,height", so that a console opens beside it rather
// than over it. Set for the relay, which takes it out of the tool's environment and hands it to the
// window.
constexpr const char *mainWindowFrameVariable = "QUELLART_MAIN_WINDOW_FRAME";

// Set, to any value, for a relay that is to run the tool with no window at all, as a hidden Write
// does: the run still has its record and its line in the bench log. The tool never sees it.
constexpr const char *noWindowVariable = "QUELLART_NO_WINDOW";

// The socket the window finds already open when it starts.
constexpr int windowDescriptor = 3;

} // namespace relay::protocol
