#include "firmwarefingerprint.h"

#include <QCryptographicHash>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace console {

namespace {

constexpr qint64 largestFirmware = 64 * 1024 * 1024;

} // namespace

std::optional<QString> firmwareSha256(const QString &path)
{
    // Without O_NONBLOCK, opening a FIFO that nobody writes would wait for ever.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    struct stat status = {};
    std::optional<QString> sha256;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= largestFirmware) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        char chunk[65536];
        qint64 total = 0;
        ssize_t got = 0;
        while ((got = ::read(descriptor, chunk, sizeof chunk)) > 0 && total <= largestFirmware) {
            hash.addData(QByteArrayView(chunk, got));
            total += got;
        }
        if (got == 0 && total <= largestFirmware)
            sha256 = QString::fromLatin1(hash.result().toHex());
    }
    ::close(descriptor);
    return sha256;
}

QString shortFingerprint(const QString &sha256)
{
    return sha256.left(12) + QChar(u'\u2026');
}

} // namespace console
