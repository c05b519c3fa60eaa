/*
 * Readies the command of a run for a station with a released firmware or numbered boards, and
 * settles the board's number afterwards. The constructor checks the image, takes a number from the
 * ledger, makes a copy of the firmware for it and puts that copy into the command; a step that
 * fails leaves its reason in m_refusal and ends the work. settle() then marks the number spent or
 * returned. takenNote() and takeTakenNote() write and read the same note, so a bench line can be
 * filled from a run's record.
 */
#include "boardnumber.h"

#include "benchlog.h"
#include "firmwarelimit.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace relay {

namespace {

// The path with every link and "..", as the tool would open it; the path itself when it cannot be.
std::string resolved(const std::string &path)
{
    char real[PATH_MAX];
    return realpath(path.c_str(), real) ? std::string(real) : path;
}

} // namespace

std::string releasedFirmwareRefusal(const station::Station &station, const std::string &path,
                                    const runlog::FirmwareFingerprint &firmware)
{
    if (!station.released || path.empty())
        return {};
    const station::ReleasedFirmware &released = *station.released;
    const std::string named = "this station writes only its released firmware, " + released.path + " (SHA-256 "
        + released.sha256 + "): the tool was not started";
    // Both paths are resolved, so a link to the released file passes. A path that cannot be
    // resolved is compared as written.
    if (resolved(path) != resolved(released.path))
        return "the firmware " + path + " is not the released one; " + named;
    // The right path is not enough, as the file there may have been replaced; its bytes must match
    // too.
    if (firmware.sha256 != released.sha256)
        return "the bytes of " + path + " are not the released ones (SHA-256 "
            + (firmware.sha256.empty() ? std::string("unreadable") : firmware.sha256) + "); " + named;
    return {};
}

BoardNumber::BoardNumber(const station::Station &station, char *const argv[],
                         const runlog::FirmwareFingerprint &firmware, const std::string &runtimeFolder,
                         const std::optional<std::string> &scanned, int giveUp)
    : m_giveUp(giveUp)
{
    std::size_t imageWord = 0;
    for (char *const *word = argv; *word; ++word) {
        m_words.emplace_back(*word);
        // The word is already in m_words, so size() is the index of the one after it: in "tool -w
        // a.bin port", -w is word 1 and size() gives 2, a.bin. Index 0 is the program, which frees
        // 0 to mean that there is no image.
        if (word != argv && std::strcmp(*word, "-w") == 0 && word[1])
            imageWord = m_words.size();
    }
    // m_toolArgv points into the strings of m_words, so it must be built again whenever a word
    // changes; the null at its end is what marks the end of an argv.
    const auto useWords = [this] {
        m_toolArgv.clear();
        for (std::string &word : m_words)
            m_toolArgv.push_back(word.data());
        m_toolArgv.push_back(nullptr);
    };
    // Built before the checks, so that each early return below leaves the command as it was given.
    useWords();
    // A run that writes nothing, as "Remove read protection", has nothing to check or number.
    if (imageWord == 0)
        return;
    const std::string templatePath = m_words[imageWord];
    m_templatePath = templatePath;
    m_refusal = releasedFirmwareRefusal(station, templatePath, firmware);
    if (!m_refusal.empty() || !station.numbering)
        return;
    const serialnumber::Numbering &numbering = *station.numbering;
    std::optional<std::uint64_t> scannedNumber;
    // For another source scannedNumber stays empty, and a scanned value is not looked at.
    if (numbering.source == serialnumber::Numbering::Source::Barcode) {
        if (!scanned) {
            m_refusal = "this station's serial numbers come from a barcode, and none was scanned for this board: "
                        "the tool was not started";
            return;
        }
        const serialnumber::Scanned read = serialnumber::readScanned(numbering.format, *scanned);
        if (!read.number) {
            m_refusal = "the scanned value is not a serial number of this station: " + read.problem
                + ": the tool was not started";
            return;
        }
        scannedNumber = read.number;
    }
    const std::string state = runlog::stateDirectory();
    if (state.empty()) {
        m_refusal = "there is no folder for the serial numbers' ledger: neither XDG_STATE_HOME nor HOME is set";
        return;
    }
    std::string port;
    // The last word is the port, by the same rule as in takeCommand().
    for (char *const *word = argv + 1; *word; ++word)
        if (!word[1])
            port = *word;
    m_ledger = std::make_unique<serialnumber::SerialLedger>(serialnumber::SerialLedger::pathFor(state, station.name));
    const serialnumber::SerialLedger::Take taken = m_ledger->take(
        numbering, scannedNumber, port, giveUp);
    if (!taken.number) {
        m_refusal = taken.problem + ": the tool was not started";
        return;
    }
    // Number and state are set before the copy is made, so that settle() can still return the
    // number if the copy fails.
    m_number = taken.number;
    m_numberText = serialnumber::numberText(numbering.format, *m_number);
    m_state = "taken";
    m_copy = std::make_unique<serialnumber::PrivateCopy>(runtimeFolder);
    std::string templateSha256;
    m_board = serialnumber::makeBoardCopy(templatePath, protocol::largestFirmware, numbering, *m_number, *m_copy,
                                          templateSha256);
    // The template is read again for the copy; comparing its hash with that of the first reading
    // catches a file replaced in between.
    if (m_board.problem.empty() && templateSha256 != firmware.sha256)
        m_board.problem = "the firmware " + templatePath + " changed while it was read";
    if (!m_board.problem.empty()) {
        m_refusal = "the board's copy with serial number " + m_numberText + " was not made: " + m_board.problem
            + ": the tool was not started";
        // With this empty, takenNote() gives no note for a copy that was not made.
        m_board.writtenSha256.clear();
        return;
    }
    m_words[imageWord] = m_board.path;
    // Assigning the word may have moved its characters, so the old pointers no longer hold.
    useWords();
}

namespace {
// Writer and reader of the note share these, so a change to one of them reaches both; their order
// in the note matters to takeTakenNote().
constexpr std::string_view takenLead = "[Serial number taken: ", writtenLead = ", written SHA-256 ",
                           firmwareLead = ", firmware ";
} // namespace

std::string BoardNumber::takenNote() const
{
    if (!m_number || m_board.writtenSha256.empty())
        return {};
    // Without the brackets RunRecord::note() puts around it.
    return std::string(takenLead.substr(1)) + m_numberText + std::string(writtenLead) + m_board.writtenSha256
        + std::string(firmwareLead) + m_templatePath;
}

// "[Serial number taken: 42, written SHA-256 ab12, firmware /fw.bin]" with its line end gives
// serial 42, hash ab12 and firmware /fw.bin. The line is left untouched unless all three leads are
// found.
void takeTakenNote(std::string_view record, runlog::BenchLine &line)
{
    const std::size_t lead = record.find(takenLead);
    if (lead == std::string_view::npos)
        return;
    // The note ends at a bracket followed by a line end, so a bracket within the path does not cut
    // it short. Without such an end the length stays huge and substr() stops at the end of the
    // record.
    const std::string_view note = record.substr(lead + takenLead.size(), record.find("]\n", lead) - lead - takenLead.size());
    const std::size_t written = note.find(writtenLead);
    const std::size_t firmware = note.find(firmwareLead, written == std::string_view::npos ? 0 : written);
    if (written == std::string_view::npos || firmware == std::string_view::npos)
        return;
    line.serial = note.substr(0, written);
    line.serialState = "taken";
    line.writtenSha256 = note.substr(written + writtenLead.size(), firmware - written - writtenLead.size());
    line.firmware = note.substr(firmware + firmwareLead.size());
}

std::string BoardNumber::settle(bool anyByteWritten, std::string &problem)
{
    // Once settled, the state is no longer "taken", so a further call leaves the ledger alone.
    // Past this test m_ledger exists, as it is made before m_number is set.
    if (!m_number || m_state != "taken")
        return m_state;
    problem = m_ledger->settle(*m_number, anyByteWritten, m_giveUp);
    // After a problem the state stays "taken", and a later call tries again.
    if (problem.empty())
        m_state = anyByteWritten ? "spent" : "returned";
    return m_state;
}

} // namespace relay
