#pragma once

#include <QString>

namespace flashjob {

// The temporary folder: TMPDIR where that names a folder by an absolute path, else /tmp. Never
// another: with TMPDIR naming nothing, a folder made "in" it would land in /.
QString temporaryFolder();

// Quellart's own runtime folder, for a session that names none (a plain terminal login, ssh):
// quellart-UID in the temporary folder.
QString ownRuntimeFolder();

// Where the consoles keep their places: the session's runtime folder, XDG_RUNTIME_DIR, where it
// names one, else Quellart's own.
QString runtimeFolder();

// The runtime folder a console window is to be given as its XDG_RUNTIME_DIR, so that Qt and the
// consoles' places agree on it: none where the session names one, which every program inherits;
// else Quellart's own, made 0700 where it is missing, and given only while it is a real folder, not a
// link, owned by this user, that no one else may enter; else none. Changes no environment.
QString runtimeFolderToProvide();

} // namespace flashjob
