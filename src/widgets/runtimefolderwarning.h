#pragma once

// Outside a desktop session (a plain terminal login, ssh) XDG_RUNTIME_DIR is unset, and Qt warns
// about it on the terminal while it sets up the display, then uses a folder of its own in /tmp. The
// programs never change their environment to quieten it: called before the QApplication is made,
// this drops that one warning and passes every other message on as before. The consoles' own
// runtime folder is given to each console window through its environment.
void silenceRuntimeFolderWarning();
