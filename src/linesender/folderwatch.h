#pragma once

#include <string>
#include <vector>

namespace linesender {

// What changed in the watched folders since the last look.
struct FolderChanges
{
    std::vector<std::string> results; // names that came into the outbox
    std::vector<std::string> ports;   // port files written anew
    bool overflowed = false;          // the kernel dropped events: look at the folders whole
};

// The outbox and the ports folder watched with inotify, so that a result put into the outbox or a
// port's new state leaves within milliseconds rather than at the next look. Both files arrive by
// rename, whole, so a rename into the folder is the one event that counts.
class FolderWatch
{
public:
    FolderWatch(int outboxFolder, int portsFolder);
    ~FolderWatch();
    FolderWatch(const FolderWatch &) = delete;
    FolderWatch &operator=(const FolderWatch &) = delete;

    // To poll for reading; -1 when the folders could not be watched.
    int descriptor() const { return m_inotify; }
    FolderChanges read();

private:
    int m_inotify = -1;
    int m_outbox = -1;
    int m_ports = -1;
};

} // namespace linesender
