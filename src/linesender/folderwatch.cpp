/*
 * Turns the kernel's rename events for two folders into lists of names. The constructor sets up
 * one non-blocking inotify descriptor with a watch for each folder, and read() empties it, telling
 * the folders apart by watch number.
 */
#include "folderwatch.h"

#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

namespace linesender {

namespace {

// The folder open as the descriptor, watched as it is, whatever has since been put at its path.
int watchFolder(int inotify, int folder, uint32_t events)
{
    // inotify takes paths only, and /proc/self/fd/7 leads to the folder that descriptor 7 has
    // open.
    const std::string path = "/proc/self/fd/" + std::to_string(folder);
    return inotify_add_watch(inotify, path.c_str(), events);
}

} // namespace

FolderWatch::FolderWatch(int outboxFolder, int portsFolder)
    : m_inotify(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (m_inotify < 0)
        return;
    m_outbox = watchFolder(m_inotify, outboxFolder, IN_MOVED_TO | IN_ONLYDIR);
    m_ports = watchFolder(m_inotify, portsFolder, IN_MOVED_TO | IN_ONLYDIR);
}

FolderWatch::~FolderWatch()
{
    if (m_inotify >= 0)
        close(m_inotify);
}

FolderChanges FolderWatch::read()
{
    FolderChanges changes;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(m_inotify, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // Being non-blocking, the read fails with EAGAIN once no events are left, which ends the
        // loop.
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            // Events vary in length, as len counts the name with its padding: a 16-byte header
            // with len 32 moves at on by 48.
            at += ssize_t(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW)
                changes.overflowed = true;
            else if (event->len > 0 && event->wd == m_outbox)
                changes.results.emplace_back(event->name);
            else if (event->len > 0 && event->wd == m_ports)
                changes.ports.emplace_back(event->name);
        }
    }
    return changes;
}

} // namespace linesender
