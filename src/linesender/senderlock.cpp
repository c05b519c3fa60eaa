/*
 * Takes the line folder's sender lock in the constructor, trying again for about senderLockWaitMs,
 * and lets it go by closing the file when the object ends.
 */
#include "senderlock.h"

#include "linefolder.h"
#include "monotonicms.h"

#include <cerrno>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

namespace linesender {

namespace {

constexpr long retryNanoseconds = 50 * 1000 * 1000;

} // namespace

SenderLock::SenderLock(const lineoutbox::LineFolder &folder)
    : m_file(folder.openLockFile(lineoutbox::LineFolder::senderLockName))
{
    if (m_file < 0)
        return;
    const long long deadline = runlog::monotonicMs() + senderLockWaitMs;
    // Only a lock held elsewhere or an interrupted call is worth another try; other errors end the
    // wait with m_held false.
    while (!(m_held = flock(m_file, LOCK_EX | LOCK_NB) == 0) && (errno == EWOULDBLOCK || errno == EINTR)
           && runlog::monotonicMs() < deadline) {
        const timespec pause = {0, retryNanoseconds};
        nanosleep(&pause, nullptr);
    }
}

SenderLock::~SenderLock()
{
    if (m_file >= 0)
        close(m_file);
}

} // namespace linesender
