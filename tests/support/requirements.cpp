/*
 * Tells whether a font family is installed and whether this process may write to /dev.
 */
#include "requirements.h"

#include <QFontDatabase>

#include <unistd.h>

bool hasFontFamily(const QString &family)
{
    return QFontDatabase::hasFamily(family);
}

bool canCreateDeviceLinks()
{
    return access("/dev", W_OK) == 0;
}
