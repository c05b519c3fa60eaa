#pragma once

#include <QString>

namespace flashjob {

// What a firmware path names, after following links, as pathKind tells it, with an empty file told
// apart. Only a regular file with bytes in it is worth
// handing to stm32flash: it reads an empty file, /dev/zero and the like as an empty image, erases
// the whole chip and reports success, and it blocks for ever on a FIFO.
enum class FirmwareKind {
    NotChosen,
    // Missing, or not to be examined here (no permission): the tool reports it.
    LeftToTool,
    Regular,
    Empty,
    // Larger than any chip's flash, even as Intel HEX: no image for any chip.
    TooLarge,
    Folder,
    Device,
    Fifo,
    Socket,
};

FirmwareKind firmwareKind(const QString &path);

// "a folder", "a device", ... for a notice; empty for the kinds a Write goes ahead with.
QString irregularKindWords(FirmwareKind kind);

} // namespace flashjob
