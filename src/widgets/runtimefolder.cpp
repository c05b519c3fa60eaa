/*
 * Makes or reuses a folder and puts it in XDG_RUNTIME_DIR only after checking the opened folder
 * itself.
 */
#include "runtimefolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void provideRuntimeFolder()
{
    // A variable set to an empty string counts as unset.
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    // The folder the consoles fall back to for their places without a runtime folder.
    const QByteArray path = QFile::encodeName(QDir::tempPath() + QStringLiteral("/quellart-%1").arg(getuid()));
    ::mkdir(path.constData(), 0700);
    // mkdir's failure on an existing folder is ignored; this open and the checks after it decide.
    const int folder = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return;
    struct stat status = {};
    // The mask takes in the set-id and sticky bits, so 01700 is turned down just as 0755 is.
    const bool ours = ::fstat(folder, &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid()
                   && (status.st_mode & 07777) == 0700;
    ::close(folder);
    if (ours)
        qputenv("XDG_RUNTIME_DIR", path);
}
