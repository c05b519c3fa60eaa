#include "firmwarefile.h"

#include <QFile>

#include <sys/stat.h>

namespace flashjob {

FirmwareKind firmwareKind(const QString &path)
{
    if (path.isEmpty())
        return FirmwareKind::NotChosen;
    struct stat status;
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return FirmwareKind::LeftToTool;
    if (S_ISREG(status.st_mode))
        return status.st_size == 0 ? FirmwareKind::Empty : FirmwareKind::Regular;
    if (S_ISDIR(status.st_mode))
        return FirmwareKind::Folder;
    if (S_ISFIFO(status.st_mode))
        return FirmwareKind::Fifo;
    if (S_ISSOCK(status.st_mode))
        return FirmwareKind::Socket;
    return FirmwareKind::Device;
}

QString irregularKindWords(FirmwareKind kind)
{
    switch (kind) {
    case FirmwareKind::Folder:
        return QStringLiteral("a folder");
    case FirmwareKind::Device:
        return QStringLiteral("a device");
    case FirmwareKind::Fifo:
        return QStringLiteral("a named pipe (FIFO)");
    case FirmwareKind::Socket:
        return QStringLiteral("a socket");
    case FirmwareKind::NotChosen:
    case FirmwareKind::LeftToTool:
    case FirmwareKind::Regular:
    case FirmwareKind::Empty:
        break;
    }
    return {};
}

} // namespace flashjob
