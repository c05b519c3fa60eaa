#include "presenceprobe.h"

#include "linefolder.h"

#include <sys/file.h>
#include <unistd.h>

namespace linesender {

PresenceProbe::PresenceProbe(const lineoutbox::LineFolder &folder)
    : m_file(folder.openLockFile(lineoutbox::LineFolder::presenceLockName))
{
}

PresenceProbe::~PresenceProbe()
{
    if (m_file >= 0)
        close(m_file);
}

bool PresenceProbe::nobodyPresent()
{
    if (!holdForEnd())
        return false;
    if (m_file >= 0)
        flock(m_file, LOCK_UN);
    return true;
}

bool PresenceProbe::holdForEnd()
{
    // Without a lock file of ours no process can show itself present either.
    return m_file < 0 || flock(m_file, LOCK_EX | LOCK_NB) == 0;
}

} // namespace linesender
