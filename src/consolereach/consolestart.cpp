#include "consolestart.h"

#include <QSettings>

namespace consolereach {

namespace {

// Named here rather than by the application, so that every Quellart program, whatever it calls
// itself, reads the one file.
QSettings quellartSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("quellart"), QStringLiteral("quellart"));
}

} // namespace

bool startConsolesMinimised()
{
    return quellartSettings().value(QLatin1String(startMinimisedKey), false).toBool();
}

void setStartConsolesMinimised(bool minimised)
{
    quellartSettings().setValue(QLatin1String(startMinimisedKey), minimised);
}

} // namespace consolereach
