/*
 * Sorts a firmware path into the kind that decides whether a write may go ahead, and words the
 * kinds that are no file. The path is examined through pathKind, and a size is looked up only for
 * a regular file. Nothing is kept between calls, so an answer holds for the moment it was given.
 */
#include "firmwarefile.h"

#include "firmwarelimit.h"
#include "pathkind.h"

#include <QFileInfo>

namespace flashjob {

using pathkind::PathKind;

FirmwareKind firmwareKind(const QString &path)
{
    if (path.isEmpty())
        return FirmwareKind::NotChosen;
    switch (pathkind::pathKind(path)) {
    case PathKind::Missing:
        return FirmwareKind::LeftToTool;
    case PathKind::RegularFile: {
        const qint64 size = QFileInfo(path).size();
        // The limit itself still passes: only a size above largestFirmware is TooLarge.
        return size == 0 ? FirmwareKind::Empty : size > relay::protocol::largestFirmware ? FirmwareKind::TooLarge : FirmwareKind::Regular;
    }
    case PathKind::Directory:
        return FirmwareKind::Folder;
    case PathKind::Device:
        return FirmwareKind::Device;
    case PathKind::Fifo:
        return FirmwareKind::Fifo;
    case PathKind::Socket:
        return FirmwareKind::Socket;
    }
    // A new PathKind needs its own case above, as reaching this point is undefined behaviour.
    Q_UNREACHABLE();
}

QString irregularKindWords(FirmwareKind kind)
{
    switch (kind) {
    case FirmwareKind::Folder:
        return pathkind::pathKindWords(PathKind::Directory);
    case FirmwareKind::Device:
        return pathkind::pathKindWords(PathKind::Device);
    case FirmwareKind::Fifo:
        return pathkind::pathKindWords(PathKind::Fifo);
    case FirmwareKind::Socket:
        return pathkind::pathKindWords(PathKind::Socket);
    // Empty and TooLarge have no words either, so firmwareRefusal tests for them before it calls
    // this.
    case FirmwareKind::NotChosen:
    case FirmwareKind::LeftToTool:
    case FirmwareKind::Regular:
    case FirmwareKind::Empty:
    case FirmwareKind::TooLarge:
        break;
    }
    return {};
}

} // namespace flashjob
