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

// Only one existing local *.bin file is taken; several files, a folder or any other file is refused.
FirmwareDrop firmwareFromDrop(const QList<QUrl> &urls);

} // namespace flashjob
