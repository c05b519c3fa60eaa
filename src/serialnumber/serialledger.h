#pragma once

#include "imagepatch.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace serialnumber {

// The station's own record of the numbers it has given, the one place the next number comes from:
// a file of this user's in the state folder, one line per event, appended under an exclusive lock
// and forced to the disk before the tool starts:
//     taken 1005 2026-12-18T11:40:00+01:00 /dev/ttyUSB0
//     spent 1005
//     returned 1006
// A number is "taken" before its write starts, then "spent" once any byte may have reached a board,
// or "returned" where the tool reported that no byte was written. A number left "taken", as a relay
// killed between the two leaves it, counts as spent: it is never given again, since its board may
// hold it. A returned number is the first given again.
class SerialLedger
{
public:
    enum class State { Free, Taken, Spent, Returned };

    // stateFolder/serials-<station>.ledger. station is the station file's name: never holds '/'.
    static std::string pathFor(const std::string &stateFolder, const std::string &station);

    explicit SerialLedger(std::string path);

    struct Take
    {
        std::optional<std::uint64_t> number;
        std::string problem; // why no number was taken, as a sentence
    };
    // Takes the station's next number (scanned empty) or the scanned one, for the board on port.
    // The next is the smallest returned number in the range, or the first number of the range's
    // steps above every one given so far. A scanned number outside the range, or one given before
    // and not returned, is refused. giveUp as for the bench log: a descriptor that, once readable,
    // ends the wait for the lock; -1 for none.
    Take take(const Numbering &numbering, std::optional<std::uint64_t> scanned, const std::string &port,
              int giveUp = -1);
    // The number's write is over: written says whether any byte may have reached the board.
    // Returns why it could not be recorded; empty when it is.
    std::string settle(std::uint64_t number, bool written, int giveUp = -1);
    // Each number's last state, as the file says now; problem() says why it could not be read.
    std::map<std::uint64_t, State> states();
    const std::string &problem() const { return m_problem; }

    // How long the lock is waited for, at most.
    static constexpr int lockWaitMs = 2000;

private:
    // Opens and locks the file, reads it, and calls change(states) to get the line to append (none:
    // nothing appended); the line is forced to the disk before the lock is let go.
    template<typename Change>
    std::string update(int giveUp, Change change);

    std::string m_path;
    std::string m_problem;
};

// The next number of the counter, from the states; none when the range is used up.
std::optional<std::uint64_t> nextNumber(const Numbering &numbering,
                                        const std::map<std::uint64_t, SerialLedger::State> &states);

// Why a scanned number cannot be taken for a board: outside the station's range, or given before and
// not returned; empty when it can.
std::string scannedNumberProblem(const Numbering &numbering, const std::map<std::uint64_t, SerialLedger::State> &states,
                                 std::uint64_t number);

// The ledger's text as each number's last state; lines that are not an event are passed over.
std::map<std::uint64_t, SerialLedger::State> readLedger(const std::string &text);

} // namespace serialnumber
