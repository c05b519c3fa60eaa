#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace runlog {

// $XDG_STATE_HOME/quellart, or ~/.local/state/quellart without it; empty when neither is set.
std::string stateDirectory();

// One run in the bench log. A fact that is not known stays empty.
struct BenchLine
{
    std::string started; // ISO 8601 with the zone: 2026-12-16T18:20:05+01:00
    std::optional<long long> centiseconds;
    std::string result;
    std::string port;
    std::string adapterLocation; // the USB device's place: "1-1.2"
    std::string adapterSerial;
    std::string deviceId;
    std::string deviceName;
    std::string firmware;
    std::optional<long long> firmwareBytes;
    std::string firmwareSha256;
    std::optional<long long> bytesWritten;
    std::optional<long long> bytesVerified;
    std::string failure; // the tool's first error line, or how the run ended when it printed none
    std::string cause;   // why the run did not write the whole image, in one word; empty for a success
    std::string record;
    // Where the station numbers its boards: the board's number, what became of it ("spent", or
    // "returned" where no byte reached the board), and the SHA-256 of the bytes written, the
    // template's with the number in; firmwareSha256 stays the template's.
    std::string serial;
    std::string serialState;
    std::string writtenSha256;
};

// A run's time as the bench log and the line's messages write it, "26.41": without the locale, which
// may write a decimal comma into a comma-separated line. Empty when it is not known.
std::string seconds(const std::optional<long long> &centiseconds);

// Now, as ISO 8601 with the zone, as the bench log's `started` writes it: 2026-12-16T18:20:05+01:00.
std::string isoLocalTime();

// RFC 4180, as spreadsheets read it: lines end with CRLF, and a field that holds a comma, a quote,
// CR or LF is quoted, its quotes doubled. A field that a spreadsheet would take for a formula, one
// that begins with '=', '+', '-', '@', a tab or CR, is written as text: after a single quote, and
// quoted. A port's name, a file's name and an adapter's serial number can hold anything.
std::string csvField(std::string_view text);
std::string benchLogHeader();
std::string benchLogLine(const BenchLine &line);

// stateDirectory()/bench.csv; empty when there is no state folder.
std::string benchLogPath();

// What an append did: why it did not, and how long it waited for the other consoles' appends.
struct Appended
{
    std::string problem; // empty when the line is in the log
    double lockWaitMs = 0;
};

// How long an append waits for the lock on the log, which another console holds only for one
// write, but a program reading the log may hold as long as it likes.
constexpr int benchLogLockWaitMs = 2000;

// Appends the line whole, in one write under an exclusive lock on the log itself, so that consoles
// that end together never mix their lines; the header goes first into a new or empty log. The log is
// used only while it is a regular file of this user's alone, in a folder of this user's alone (see
// OwnFolder), and the lock is waited for benchLogLockWaitMs at most, or until giveUp, when it is
// not -1, becomes readable.
Appended appendToBenchLog(const std::string &path, const BenchLine &line, int giveUp = -1);

} // namespace runlog
