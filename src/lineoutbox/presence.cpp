/*
 * Takes a shared lock when the object is built, retrying for a limited time, and gives it up when
 * the object is destroyed.
 */
#include "presence.h"

#include "linefolder.h"
#include "monotonicms.h"

#include <cerrno>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

namespace lineoutbox {

namespace {

// How often a held lock is tried again.
constexpr long retryNanoseconds = 10 * 1000 * 1000;

} // namespace

Presence::Presence(const LineFolder &folder)
    : m_file(folder.openLockFile(LineFolder::presenceLockName))
{
    if (m_file < 0)
        return;
    const double deadline = runlog::monotonicMs<double>() + presenceWaitMs;
    // LOCK_NB keeps the waiting in this loop, where the deadline can end it, about 200 tries at
    // most. Errors other than a held lock or a signal end it at once.
    while (!(m_held = flock(m_file, LOCK_SH | LOCK_NB) == 0) && (errno == EWOULDBLOCK || errno == EINTR)
           && runlog::monotonicMs<double>() < deadline) {
        const timespec pause = {0, retryNanoseconds};
        nanosleep(&pause, nullptr);
    }
}

Presence::~Presence()
{
    if (m_file >= 0)
        close(m_file);
}

} // namespace lineoutbox
