/*
 * Stores the sender's state as three lines of "key value" text in the line folder and reads it
 * back. Writing goes through senderStateText() and reading through parseSenderState(), and both
 * use one table for the problem words, so the two directions cannot drift apart. A state is
 * accepted whole or not at all.
 */
#include "senderstate.h"

#include "linefolder.h"
#include "wholefile.h"

#include <cerrno>
#include <cstdlib>
#include <algorithm>
#include <utility>

namespace lineoutbox {

namespace {

constexpr char stateName[] = "sender-state";
constexpr char temporaryStateName[] = ".sender-state.put";

// Each problem and each word may stand here once, since both lookups return the first match. A
// problem without a row would be written as an empty word, which parseSenderState() refuses.
constexpr std::pair<SenderProblem, std::string_view> problemWords[] = {
    {SenderProblem::None, "none"},
    {SenderProblem::Connecting, "connecting"},
    {SenderProblem::Unreachable, "unreachable"},
    {SenderProblem::CredentialsRefused, "credentials-refused"},
    {SenderProblem::CertificateRefused, "certificate-refused"},
    {SenderProblem::CredentialsUnusable, "credentials-unusable"},
    {SenderProblem::StationRefused, "station-refused"},
};

// The value of the line "key value" in text; nullopt when there is no such line.
std::optional<std::string_view> valueOf(std::string_view text, std::string_view key)
{
    for (std::size_t start = 0; start < text.size();) {
        // Without the clamp, a last line with no newline would give npos, and end + 1 would wrap
        // to 0 and start the search over.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        // The space must follow the key directly: for "since", the line "since 12" gives "12", but
        // "sincere 12" does not match. The value may be empty.
        if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == ' ')
            return line.substr(key.size() + 1);
        start = end + 1;
    }
    return std::nullopt;
}

} // namespace

std::string_view problemWord(SenderProblem problem)
{
    for (const auto &[known, word] : problemWords) {
        if (known == problem)
            return word;
    }
    return {};
}

std::optional<SenderProblem> problemOfWord(std::string_view word)
{
    for (const auto &[problem, known] : problemWords) {
        if (known == word)
            return problem;
    }
    return std::nullopt;
}

std::string senderStateText(const SenderState &state)
{
    return std::string("connected ") + (state.connected ? "yes" : "no") + "\nsince " + std::to_string(state.since)
        + "\nproblem " + std::string(problemWord(state.problem)) + '\n';
}

std::optional<SenderState> parseSenderState(std::string_view text)
{
    const auto connected = valueOf(text, "connected");
    const auto since = valueOf(text, "since");
    const auto word = valueOf(text, "problem");
    if (!connected || !since || !word || (*connected != "yes" && *connected != "no"))
        return std::nullopt;
    const std::string sinceText(*since);
    char *end = nullptr;
    // strtoll reports overflow only through errno and leaves it alone on success, so an older
    // error would otherwise be taken for its own.
    errno = 0;
    const long long seconds = std::strtoll(sinceText.c_str(), &end, 10);
    const auto problem = problemOfWord(*word);
    // Empty text needs its own test because strtoll turns it into 0 without an error. For "12x"
    // the end pointer stops at the x, and the state is refused.
    if (sinceText.empty() || *end || errno || seconds < 0 || !problem)
        return std::nullopt;
    return SenderState{*connected == "yes", seconds, *problem};
}

std::string writeSenderState(const LineFolder &folder, const SenderState &state)
{
    if (folder.descriptor() < 0)
        return folder.problem();
    // One fixed temporary name is enough because a user has a single sender writing this file.
    return writeWholeFile(folder.descriptor(), temporaryStateName, stateName, senderStateText(state), false);
}

std::optional<SenderState> readSenderState(const LineFolder &folder)
{
    if (folder.descriptor() < 0)
        return std::nullopt;
    const std::optional<std::string> text = readOwnFile(folder.descriptor(), stateName);
    // A file that cannot be read and one that does not parse give the same nullopt, so a caller
    // cannot tell them apart.
    return text ? parseSenderState(*text) : std::nullopt;
}

} // namespace lineoutbox
