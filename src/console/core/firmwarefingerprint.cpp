#include "firmwarefingerprint.h"

#include "sha256.h"

#include <QFile>

namespace console {

namespace {

// Read on the window's thread: a larger file is no firmware, and is not read through.
constexpr long long largestFirmware = 64 * 1024 * 1024;

} // namespace

std::optional<QString> firmwareSha256(const QString &path)
{
    const runlog::FirmwareFingerprint fingerprint =
        runlog::fingerprintFile(QFile::encodeName(path).toStdString(), largestFirmware);
    if (fingerprint.size < 0)
        return std::nullopt;
    return QString::fromStdString(fingerprint.sha256);
}

QString shortFingerprint(const QString &sha256)
{
    return sha256.left(12) + QChar(u'\u2026');
}

} // namespace console
