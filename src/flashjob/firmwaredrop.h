#pragma once

#include <QList>
#include <QString>
#include <QUrl>

namespace flashjob {

// A drop on the window either chooses a firmware file, as Select File does, or is refused with a
// notice that says why.
struct FirmwareDrop
{
    QString path;
    QString refusal;
};

// Only one existing *.bin file on this computer is taken: a file: URL with no host or localhost.
// Several files, a folder, any other file, another host, or a name that is not UTF-8 is refused.
FirmwareDrop firmwareFromDrop(const QList<QUrl> &urls);

} // namespace flashjob
