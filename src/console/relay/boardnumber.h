#pragma once

#include "benchlog.h"
#include "boardcopy.h"
#include "privatecopy.h"
#include "serialledger.h"
#include "sha256.h"
#include "station.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace relay {

// What the station file asks of a run that writes, settled before its tool starts: where the
// station has released firmware, the run's file must be that file with those bytes; where it numbers
// its boards, the run takes the board's number from the station's ledger, and the tool is started
// on a private copy of the image with the number in it. Every run that writes passes here, from
// whichever window or mode it came, so there is no way around either rule.
class BoardNumber
{
public:
    // argv: the run's words, program first; firmware: its image as read before the tool starts.
    // scanned: the value a scanner gave for this board, read in the station's format where its
    // numbers come from a barcode.
    // giveUp as for the bench log: ends a wait for the ledger's lock.
    BoardNumber(const station::Station &station, char *const argv[], const runlog::FirmwareFingerprint &firmware,
                const std::string &runtimeFolder, const std::optional<std::string> &scanned, int giveUp);
    BoardNumber(const BoardNumber &) = delete;
    BoardNumber &operator=(const BoardNumber &) = delete;

    // Why the tool is not to be started; empty when it may be.
    const std::string &refusal() const { return m_refusal; }
    // The words to start the tool with: the run's own, with the board's copy after -w where numbered.
    char *const *toolArgv() const { return m_toolArgv.data(); }
    // The board's number as the bench log writes it; empty where the station numbers no boards, or
    // none was taken.
    const std::string &numberText() const { return m_numberText; }
    // The SHA-256 of the bytes the tool writes: the copy's; empty where none was made.
    const std::string &writtenSha256() const { return m_board.writtenSha256; }
    // Once the run has ended: the number is spent where any byte may have reached the board, else
    // returned. Returns the state in the bench log's word, "spent" or "returned"; or, where it could
    // not be recorded, "taken", which the station counts as spent, and problem says why.
    std::string settle(bool anyByteWritten, std::string &problem);
    // The record's note of the number taken, written as the run starts: a console killed during the
    // run leaves it, and the console that logs the cut run names the number from it. Empty where
    // no number was taken.
    std::string takenNote() const;

private:
    std::string m_refusal;
    std::vector<std::string> m_words;
    std::vector<char *> m_toolArgv;
    std::unique_ptr<serialnumber::SerialLedger> m_ledger;
    std::unique_ptr<serialnumber::PrivateCopy> m_copy;
    std::optional<std::uint64_t> m_number;
    std::string m_numberText;
    serialnumber::BoardCopy m_board;
    std::string m_state;
    std::string m_templatePath;
    int m_giveUp = -1;
};

// From a record's text, the number its taken note names, into the cut run's line: the number, still
// "taken" (never given again), the bytes written and the firmware they were made from.
void takeTakenNote(std::string_view record, runlog::BenchLine &line);

// Why the run's firmware is not the station's released firmware; empty when it is, or when the
// station names none. path is the file the run names, firmware its bytes as read.
std::string releasedFirmwareRefusal(const station::Station &station, const std::string &path,
                                    const runlog::FirmwareFingerprint &firmware);

} // namespace relay
