/*
 * Sorts a path into a PathKind with one stat call, and gives each kind its translated words.
 */
#include "pathkind.h"

#include <QCoreApplication>
#include <QFile>

#include <sys/stat.h>

namespace pathkind {

PathKind pathKind(const QString &path)
{
    struct stat status;
    // stat follows links, so a link to a folder counts as a folder, and a dangling link fails here
    // as Missing.
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return PathKind::Missing;
    if (S_ISREG(status.st_mode))
        return PathKind::RegularFile;
    if (S_ISDIR(status.st_mode))
        return PathKind::Directory;
    if (S_ISFIFO(status.st_mode))
        return PathKind::Fifo;
    if (S_ISSOCK(status.st_mode))
        return PathKind::Socket;
    // Only character and block devices are left by now, and they share one kind.
    return PathKind::Device;
}

QString pathKindWords(PathKind kind)
{
    switch (kind) {
    // Missing falls through to the empty string after the switch.
    case PathKind::Missing:
        break;
    case PathKind::RegularFile:
        return QCoreApplication::translate("PathKind", "a regular file");
    case PathKind::Directory:
        return QCoreApplication::translate("PathKind", "a folder");
    case PathKind::Device:
        return QCoreApplication::translate("PathKind", "a device");
    case PathKind::Fifo:
        return QCoreApplication::translate("PathKind", "a named pipe (FIFO)");
    case PathKind::Socket:
        return QCoreApplication::translate("PathKind", "a socket");
    }
    return {};
}

} // namespace pathkind
