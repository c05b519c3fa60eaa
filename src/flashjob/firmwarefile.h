#pragma once

#include <QString>

namespace flashjob {

// True for an existing file of 0 bytes. stm32flash takes such a file for an empty Intel HEX image:
// it erases the whole chip, writes nothing and reports success. Looks at the size only.
bool isEmptyFirmwareFile(const QString &path);

} // namespace flashjob
