#include "toollocator.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace flashjob {

QString toolName()
{
    return QStringLiteral("stm32flash");
}

QStringList toolDirectories(const QString &executableDirectory)
{
    return {QDir::cleanPath(executableDirectory)};
}

QString locateTool(const QString &fileName, const QStringList &directories, const QString &searchPath)
{
    for (const QString &directory : directories) {
        const QFileInfo candidate(QDir(directory), fileName);
        if (candidate.isFile() && candidate.isExecutable())
            return candidate.absoluteFilePath();
    }
    // Empty and relative entries would mean the working folder, which is never searched; only absolute
    // ones count.
    QStringList pathDirectories;
    for (const QString &entry : searchPath.split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(entry))
            pathDirectories << entry;
    }
    // findExecutable() falls back to the process's own PATH when given no folders.
    if (pathDirectories.isEmpty())
        return {};
    return QStandardPaths::findExecutable(fileName, pathDirectories);
}

} // namespace flashjob
