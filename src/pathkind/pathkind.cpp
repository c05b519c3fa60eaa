#include "pathkind.h"

#include <QFile>

#include <sys/stat.h>

namespace pathkind {

PathKind pathKind(const QString &path)
{
    struct stat status;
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
    return PathKind::Device;
}

QString pathKindWords(PathKind kind)
{
    switch (kind) {
    case PathKind::Missing:
        break;
    case PathKind::RegularFile:
        return QStringLiteral("a regular file");
    case PathKind::Directory:
        return QStringLiteral("a folder");
    case PathKind::Device:
        return QStringLiteral("a device");
    case PathKind::Fifo:
        return QStringLiteral("a named pipe (FIFO)");
    case PathKind::Socket:
        return QStringLiteral("a socket");
    }
    return {};
}

} // namespace pathkind
