#include "firmwaredrop.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace flashjob {

namespace {

// A host other than this computer's names a file somewhere else, whatever its path says here.
bool isOnThisComputer(const QUrl &url)
{
    return url.isLocalFile()
        && (url.host().isEmpty() || url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0);
}

// The path's bytes as the URL carries them. toLocalFile() decodes them as UTF-8, which makes any
// other byte U+FFFD and so names another file; it also keeps a localhost host in the path.
QByteArray pathBytes(const QUrl &url)
{
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
}

bool existsByName(const QByteArray &name)
{
    struct stat status;
    return stat(name.constData(), &status) == 0;
}

FirmwareDrop missing(const QString &shown)
{
    return {{}, QCoreApplication::translate("FirmwareDrop", "%1 does not exist.").arg(shown)};
}

} // namespace

FirmwareDrop firmwareFromDrop(const QList<QUrl> &urls)
{
    if (urls.size() != 1)
        return {{}, QCoreApplication::translate("FirmwareDrop",
                                                "%n items were dropped. Drop one firmware file (.bin) at a time.",
                                                nullptr, int(urls.size()))};
    const QUrl &url = urls.constFirst();
    if (!isOnThisComputer(url))
        return {{}, QCoreApplication::translate("FirmwareDrop",
                                                "%1 is not a file on this computer. Drop a firmware file (.bin) from "
                                                "a folder.")
                        .arg(url.toDisplayString())};
    const QByteArray name = pathBytes(url);
    const QString path = QDir::cleanPath(QFile::decodeName(name));
    const QString shown = QDir::toNativeSeparators(path);
    // A path is text everywhere after this, down to stm32flash's arguments; Qt turns the bytes of a
    // name that is not UTF-8 into U+FFFD, so that name would reach the tool as another file's.
    if (QFile::encodeName(QFile::decodeName(name)) != name) {
        if (!existsByName(name))
            return missing(shown);
        return {{}, QCoreApplication::translate("FirmwareDrop",
                                                "The name of %1 is not UTF-8 text, so it cannot be handed to "
                                                "stm32flash. Rename the file and drop it again.")
                        .arg(shown)};
    }
    const QFileInfo file(path);
    if (file.isDir())
        return {{}, QCoreApplication::translate("FirmwareDrop", "%1 is a folder. Drop one firmware file (.bin) from it.")
                        .arg(shown)};
    if (file.suffix().compare(QLatin1String("bin"), Qt::CaseInsensitive) != 0)
        return {{}, QCoreApplication::translate("FirmwareDrop",
                                                "%1 is not a .bin file. Only firmware images ending in .bin are "
                                                "written.")
                        .arg(shown)};
    if (!file.exists())
        return missing(shown);
    return {path, {}};
}

} // namespace flashjob
