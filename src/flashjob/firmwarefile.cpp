#include "firmwarefile.h"

#include <QFileInfo>

namespace flashjob {

bool isEmptyFirmwareFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo file(path);
    return file.isFile() && file.size() == 0;
}

} // namespace flashjob
