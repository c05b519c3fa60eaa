#pragma once

namespace consolereach {

// The operator's choice to have each console start minimised, for a gang of boards whose consoles
// need not all be on the screen: the line view offers it, each console window reads it as it
// starts. Kept in Quellart's settings, $XDG_CONFIG_HOME/quellart/quellart.conf, under this key.
inline constexpr char startMinimisedKey[] = "consoles/start-minimised";

bool startConsolesMinimised();
void setStartConsolesMinimised(bool minimised);

} // namespace consolereach
