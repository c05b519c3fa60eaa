#pragma once

#include "ownfolder.h"

#include <string>

namespace lineoutbox {

// <runtime>/quellart-line: what the user's Quellart processes and the line's sender tell each other
// while they run, gone with the session. The caller names the runtime folder (the session's, or
// Quellart's own where the session has none); nothing here reads the environment for it.
//   sender.lock    held LOCK_EX by the one sender of the user for its whole life
//   present.lock   held LOCK_SH by every Quellart process while it lives (see Presence)
//   sender-state   the sender's connection and problem (see SenderState)
//   ports/<port>   each port's state, as the relay writes it on every station, the line view reads
//                  it and, where the station has a broker, the sender publishes it
//   consoles/      each console window's socket (consolereach::ConsoleSocketFolder), made by the
//                  console windows, not here
class LineFolder
{
public:
    // Makes the folder and its ports folder for this user alone where they are missing, and checks
    // both as our own (runlog::OwnFolder).
    explicit LineFolder(const std::string &runtimeFolder);

    // -1 when the folder, or its ports folder, is not to be used; problem() says why.
    int descriptor() const { return m_ports.descriptor() >= 0 ? m_folder.descriptor() : -1; }
    int portsDescriptor() const { return m_folder.descriptor() >= 0 ? m_ports.descriptor() : -1; }
    const std::string &problem() const { return m_folder.descriptor() < 0 ? m_folder.problem() : m_ports.problem(); }
    const std::string &path() const { return m_path; }
    // The runtime folder it is in, as startSender() takes it.
    const std::string &runtimeFolder() const { return m_runtimeFolder; }

    // Opens (making it where it is missing) the lock file of that name in the folder, close-on-exec,
    // so that no child inherits the lock; -1 when it cannot be opened or is not a file of ours alone.
    int openLockFile(const char *name) const;

    static constexpr char senderLockName[] = "sender.lock";
    static constexpr char presenceLockName[] = "present.lock";

private:
    std::string m_runtimeFolder;
    std::string m_path;
    runlog::OwnFolder m_folder;
    runlog::OwnFolder m_ports;
};

} // namespace lineoutbox
