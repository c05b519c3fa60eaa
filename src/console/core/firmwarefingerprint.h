#pragma once

#include <QString>

#include <optional>

namespace console {

// The SHA-256 of the firmware file, in hex, or nothing when it is not a regular file that can be
// read whole, no larger than any write takes. A FIFO or a device never holds the caller up.
std::optional<QString> firmwareSha256(const QString &path);

// The start of a fingerprint, as the console shows it: enough to tell two builds apart.
QString shortFingerprint(const QString &sha256);

} // namespace console
