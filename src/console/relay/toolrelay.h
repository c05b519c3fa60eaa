#pragma once

#include "toolterminal.h"

namespace relay {

class RunRecord;

// Owns a started tool to its end: reads what it writes on its terminal, records it, and passes it
// on to the window while there is one. A stop request from the window ends the tool; a window that
// goes away ends nothing. Returns the tool's wait status once it has ended and the window has been
// told, or has gone. A tool that could not be started is recorded and reported as such.
int relayToEnd(const ToolTerminal &tool, int window, RunRecord &record);

// Once a run has ended, waits for the window to ask for the same run again: true when it does,
// false when the window has gone.
bool windowAsksAgain(int window);

} // namespace relay
