#pragma once

#include <QString>

namespace flashjob {

// The title notices carry: the executable's file name up to its first dot, every character after
// the first in lower case ("QUELL.ART.EXE" gives "Quell").
QString applicationTitle(const QString &executableFileName);

} // namespace flashjob
