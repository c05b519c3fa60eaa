/*
 * Derives a display title from a file name; one without a dot is used whole.
 */
#include "applicationtitle.h"

namespace flashjob {

QString applicationTitle(const QString &executableFileName)
{
    const QString stem = executableFileName.section(QLatin1Char('.'), 0, 0);
    return stem.left(1) + stem.mid(1).toLower();
}

} // namespace flashjob
