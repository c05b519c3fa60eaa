/*
 * Splits the environment the relay inherited into three lists for the programs it starts, and
 * keeps aside the values meant for the relay itself. One pass over the entries fills the tool's
 * list; the window's is a copy of it with changes, and the sender's is copied from the window's
 * part way through. The order of these steps therefore decides what each program sees.
 */
#include "childenvironments.h"

#include "ownvariables.h"
#include "relayprotocol.h"
#include "toolrelay.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace relay {

namespace {

// The value of the variable named, when the entry NAME=value is that variable's.
std::optional<std::string_view> valueOf(std::string_view entry, const char *name)
{
    const std::size_t length = std::strlen(name);
    // The size test comes first so that entry[length] exists. "NAME=" gives an empty value, which
    // is not the same as no match; "NAMED=1" fails at the '='.
    if (entry.size() > length && entry.substr(0, length) == name && entry[length] == '=')
        return entry.substr(length + 1);
    return std::nullopt;
}

} // namespace

ChildEnvironments::ChildEnvironments(char *const inherited[])
{
    std::string frame;
    std::string runtimeFolder;
    std::string sessionRuntimeFolder;
    for (char *const *entry = inherited; *entry; ++entry) {
        const std::string_view variable(*entry);
        if (const auto value = valueOf(variable, protocol::mainWindowFrameVariable))
            frame = *value;
        else if (const auto value = valueOf(variable, protocol::runtimeFolderVariable))
            runtimeFolder = *value;
        else if (const auto value = valueOf(variable, protocol::noWindowVariable))
            m_windowWanted = *value != protocol::noWindowValue;
        else if (const auto value = valueOf(variable, protocol::scannedSerialVariable))
            m_scannedSerial = std::string(*value);
        else if (const auto value = valueOf(variable, "XDG_RUNTIME_DIR"))
            sessionRuntimeFolder = *value;
        if (!protocol::isOwnVariable(variable))
            m_tool.emplace_back(variable);
    }
    m_window = m_tool;
    // The session's entry is taken out, not just followed by a second one: getenv would find the
    // first.
    if (!runtimeFolder.empty()) {
        const auto sessionFolder = [](const std::string &entry) { return valueOf(entry, "XDG_RUNTIME_DIR").has_value(); };
        m_window.erase(std::remove_if(m_window.begin(), m_window.end(), sessionFolder), m_window.end());
        m_window.push_back("XDG_RUNTIME_DIR=" + runtimeFolder);
    }
    // Copied before the frame is added, so the sender gets the runtime folder without the frame.
    m_sender = m_window;
    if (!frame.empty())
        m_window.push_back(std::string(protocol::mainWindowFrameVariable) + '=' + frame);
    m_runtimeFolder = runtimeFolder.empty() ? sessionRuntimeFolder : runtimeFolder;
    // A relative one would name a folder wherever the relay happens to be started.
    if (m_runtimeFolder.empty() || m_runtimeFolder.front() != '/')
        m_runtimeFolder.clear();
    // Last, once the lists no longer change: adding or removing an entry could leave these
    // pointers dangling.
    m_toolPointers = argvOf(m_tool);
    m_windowPointers = argvOf(m_window);
    m_senderPointers = argvOf(m_sender);
}

} // namespace relay
