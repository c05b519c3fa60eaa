#include "linefolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lineoutbox {

LineFolder::LineFolder(const std::string &runtimeFolder)
    : m_runtimeFolder(runtimeFolder)
    , m_path(runtimeFolder + "/quellart-line")
    , m_folder(m_path, 1)
    , m_ports(m_path + "/ports", 2)
{
}

int LineFolder::openLockFile(const char *name) const
{
    if (descriptor() < 0)
        return -1;
    // O_NONBLOCK: a named pipe in its place is refused at once instead of waited on.
    const int file = openat(descriptor(), name, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (file < 0)
        return -1;
    struct stat status = {};
    if (fstat(file, &status) != 0 || runlog::ownership(status, S_IFREG, geteuid()) != runlog::Ownership::Ours) {
        close(file);
        return -1;
    }
    return file;
}

} // namespace lineoutbox
