/*
 * Settles which folder holds runtime files, falling back from the session's folder to one named
 * after the user in the temporary folder. The environment is read again at each call. Only
 * runtimeFolderToProvide creates and checks the fallback; the other functions just name a path.
 */
#include "runtimefolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace flashjob {

QString temporaryFolder()
{
    const QString named = qEnvironmentVariable("TMPDIR");
    if (QDir::isAbsolutePath(named) && QFileInfo(named).isDir())
        return QDir::cleanPath(named);
    return QStringLiteral("/tmp");
}

QString ownRuntimeFolder()
{
    return temporaryFolder() + QStringLiteral("/quellart-%1").arg(getuid());
}

QString runtimeFolder()
{
    const QString session = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return session.isEmpty() ? ownRuntimeFolder() : session;
}

QString runtimeFolderToProvide()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return {};
    const QString path = ownRuntimeFolder();
    // The result of mkdir is not needed: a folder that already exists, or could not be made, is
    // judged by the open and the checks below.
    const QByteArray encoded = QFile::encodeName(path);
    ::mkdir(encoded.constData(), 0700);
    const int folder = ::open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return {};
    struct stat status = {};
    // Asking the open descriptor judges the very folder that was opened. The mask takes in the
    // setuid, setgid and sticky bits, so 02700 is refused as well as 0755.
    const bool ours = ::fstat(folder, &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid()
                   && (status.st_mode & 07777) == 0700;
    ::close(folder);
    return ours ? path : QString();
}

} // namespace flashjob
