#pragma once

#include <cstddef>
#include <cstdint>

// What the relay, which owns the tool, tells the window that shows it, over a local stream socket:
// messages of one kind byte, a payload length (4 bytes, little-endian) and the payload, framed by
// messageframe.h. The window answers with single bytes, and sends a note for the record and a run
// with other arguments as messages of that form. The relay takes only the requests it offers: any
// other, or one longer than it may be, ends its connection to the window.
namespace relay::protocol {

enum Kind : char {
    RecordPath = 'L',  // where the run is recorded
    FirmwareRead = 'H', // the firmware as read before the tool started, in the Ended message's keys
    NotRecorded = 'N', // the run is not recorded, or its record was cut short; the payload says why
    NotStarted = 'F',  // the tool could not be started; the payload says why
    Output = 'O',      // bytes as the tool wrote them
    LeftOut = 'S',     // this many bytes (decimal) were not relayed: the window was behind
    Ended = 'E',       // the run as the relay judged it, as runend.h spells it
    NotLogged = 'B',   // after Ended: the run has no line in the bench log; the payload says why
    ToLine = 'D',      // after Ended, and on each change: whether the result reached the line's
                       // broker, as linedelivery.h spells it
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
// by a zero byte. The relay offers one such run only: lifting the read protection, "-k" with the
// first run's "-i" and its value and the port words after them.
constexpr char otherRunRequest = 'R';
constexpr std::size_t mostRequestedArguments = 64 * 1024;
// From the window, once a run has ended, on a station whose serial numbers come from a barcode: the
// same run again, for the board whose scanned value follows, framed as a note is. The relay reads
// the value in the station's format and refuses the run where it does not fit.
constexpr char scannedAgainRequest = 'B';
constexpr std::size_t mostScanned = 64;

constexpr std::size_t headerSize = 5;

// Output a window keeps in its view anyway; more than this waiting for a slow window is dropped
// from the oldest end, after the first bytes, which hold what the tool says of image and chip.
constexpr std::size_t alwaysRelayedHead = 64 * 1024;
constexpr std::size_t mostWaiting = 2 * 1024 * 1024;

// Where the main window's frame is, "x,y,width,height", so that a console opens beside it rather
// than over it. Set for the relay, which hands it to the window alone.
constexpr const char *mainWindowFrameVariable = "QUELLART_MAIN_WINDOW_FRAME";

// Set to noWindowValue, and to nothing else, for a relay that is to run the tool with no window at
// all, as a hidden Write does: the run still has its record and its line in the bench log.
constexpr const char *noWindowVariable = "QUELLART_NO_WINDOW";
constexpr const char *noWindowValue = "1";

// Where the session names no runtime folder: the one the main window made for its consoles, which
// the relay hands to the window alone as its XDG_RUNTIME_DIR. The tool's environment stays the
// user's.
constexpr const char *runtimeFolderVariable = "QUELLART_RUNTIME_DIR";

// On a station whose numbers come from a barcode: the value scanned in the main window for the
// first board, which the relay checks again as it takes the number. The windows' scans for the
// boards after it travel on the window's socket instead.
constexpr const char *scannedSerialVariable = "QUELLART_SCANNED_SERIAL";

// The socket the window finds already open when it starts.
constexpr int windowDescriptor = 3;

} // namespace relay::protocol
