#pragma once

#include <QString>
#include <QStringList>

namespace console {

// The console's button captions, in one place for the window and for hints that name them.
QString writeAgainCaption();
QString removeProtectionCaption();

// The arguments that lift a chip's read protection on the port a write was given, entering the
// bootloader as that write does. Lifting it erases the whole chip.
QStringList removeProtectionArguments(const QStringList &writeArguments);

} // namespace console
