/*
 * Fingerprints a firmware file through runlog::fingerprintFile, where a negative size means there
 * is no hash to return, and shortens a hash to 12 characters and an ellipsis.
 */
#include "firmwarefingerprint.h"

#include "firmwarelimit.h"
#include "sha256.h"

#include <QFile>

namespace console {

std::optional<QString> firmwareSha256(const QString &path)
{
    const runlog::FirmwareFingerprint fingerprint =
        runlog::fingerprintFile(QFile::encodeName(path).toStdString(), relay::protocol::largestFirmware);
    if (fingerprint.size < 0)
        return std::nullopt;
    return QString::fromStdString(fingerprint.sha256);
}

QString shortFingerprint(const QString &sha256)
{
    return sha256.left(12) + QChar(u'\u2026');
}

} // namespace console
