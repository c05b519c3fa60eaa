#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lineoutbox {

class LineFolder;

// Why the results are not reaching the line, as one stable word in the sender-state file.
enum class SenderProblem {
    None,
    Connecting,         // not connected yet: the first attempt has not ended
    Unreachable,        // no connection to the broker: down, no network, no such host
    CredentialsRefused, // the broker refused the user name and password
    CertificateRefused, // the broker's certificate could not be verified
    CredentialsUnusable, // the credentials file cannot be used (see station::readCredentials)
    StationRefused,     // the station file was refused
};

std::string_view problemWord(SenderProblem problem);
std::optional<SenderProblem> problemOfWord(std::string_view word);

// What the sender tells the consoles: whether it is connected to the broker, since when (seconds
// since the epoch) it has been so, and what keeps the results from the line.
struct SenderState
{
    bool connected = false;
    long long since = 0;
    SenderProblem problem = SenderProblem::None;

    bool operator==(const SenderState &other) const
    {
        return connected == other.connected && since == other.since && problem == other.problem;
    }
};

// The file's text, one "key value" a line:
//     connected yes
//     since 1766045000
//     problem unreachable
std::string senderStateText(const SenderState &state);
std::optional<SenderState> parseSenderState(std::string_view text);

// Writes the line folder's sender-state whole (replaced at once, never seen in part); returns why it
// could not, empty when written. The sender alone writes it.
std::string writeSenderState(const LineFolder &folder, const SenderState &state);
// The state the sender last wrote; nullopt when there is none, or it is not one.
std::optional<SenderState> readSenderState(const LineFolder &folder);

} // namespace lineoutbox
