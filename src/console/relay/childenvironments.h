#pragma once

#include <optional>
#include <string>
#include <vector>

namespace relay {

// What the relay gives the programs it starts, built once from what it inherited. The tool gets the
// user's environment as it was: the relay's, without any of Quellart's own variables. The window
// gets the same, plus what the main window meant for it alone: where the main window's frame is,
// and the runtime folder made for the consoles where the session names none. The relay runs only
// as the main window's child, which passes on none of the user's own variables of that name, so
// each of them here was set for this relay.
class ChildEnvironments
{
public:
    explicit ChildEnvironments(char *const inherited[]);
    ChildEnvironments(const ChildEnvironments &) = delete;
    ChildEnvironments &operator=(const ChildEnvironments &) = delete;

    // Whether the run is to be shown: unless the main window asked for none, with the one value it
    // uses for that.
    bool windowWanted() const { return m_windowWanted; }
    // The value the main window had scanned for the first board; none where it asked for none.
    const std::optional<std::string> &scannedSerial() const { return m_scannedSerial; }
    // Null-ended arrays for execve.
    char *const *tool() const { return m_toolPointers.data(); }
    char *const *window() const { return m_windowPointers.data(); }
    // The line's sender gets the tool's, with the runtime folder the window gets.
    char *const *sender() const { return m_senderPointers.data(); }
    // Where the session's processes meet: the folder the main window made for the consoles, else
    // the session's runtime folder; empty when there is neither.
    const std::string &runtimeFolder() const { return m_runtimeFolder; }

private:
    bool m_windowWanted = true;
    std::optional<std::string> m_scannedSerial;
    std::vector<std::string> m_tool;
    std::vector<std::string> m_window;
    std::vector<std::string> m_sender;
    std::vector<char *> m_toolPointers;
    std::vector<char *> m_windowPointers;
    std::vector<char *> m_senderPointers;
    std::string m_runtimeFolder;
};

} // namespace relay
