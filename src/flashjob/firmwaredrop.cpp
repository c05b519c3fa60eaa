#include "firmwaredrop.h"

#include <QDir>
#include <QFileInfo>

namespace flashjob {

FirmwareDrop firmwareFromDrop(const QList<QUrl> &urls)
{
    if (urls.size() != 1)
        return {{}, QStringLiteral("%1 items were dropped. Drop one firmware file (.bin) at a time.").arg(urls.size())};
    const QUrl &url = urls.constFirst();
    if (!url.isLocalFile())
        return {{}, QStringLiteral("%1 is not a file on this computer. Drop a firmware file (.bin) from a folder.")
                        .arg(url.toDisplayString())};
    const QString path = QDir::cleanPath(url.toLocalFile());
    const QFileInfo file(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (file.isDir())
        return {{}, QStringLiteral("%1 is a folder. Drop one firmware file (.bin) from it.").arg(shown)};
    if (file.suffix().compare(QLatin1String("bin"), Qt::CaseInsensitive) != 0)
        return {{}, QStringLiteral("%1 is not a .bin file. Only firmware images ending in .bin are written.").arg(shown)};
    if (!file.exists())
        return {{}, QStringLiteral("%1 does not exist.").arg(shown)};
    return {path, {}};
}

} // namespace flashjob
