#pragma once

// Outside a desktop session (a plain terminal login, ssh) XDG_RUNTIME_DIR is unset, and Qt warns
// about it while it sets up the display, then falls back to a folder under /tmp. Before the
// QApplication is made, this names a runtime folder of this user's own instead: the one Quellart
// keeps under the temporary folder, made 0700 where it is missing, and taken only while it is a
// real folder, not a link, owned by this user, that no one else may enter. Otherwise, or with the
// variable set, nothing changes. The programs Quellart starts inherit the folder.
void provideRuntimeFolder();
