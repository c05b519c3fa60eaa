#include "launchrequest.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace flashjob {

QString consoleFileName()
{
    return QStringLiteral("quellart-console");
}

QString consolePath(const QString &applicationDirectory, const QString &helperDirectory)
{
    const QDir besideApplication(applicationDirectory);
    const QFileInfo neighbour(besideApplication, consoleFileName());
    if (neighbour.isFile() && neighbour.isExecutable())
        return QDir::cleanPath(neighbour.absoluteFilePath());
    return QDir::cleanPath(QDir(besideApplication.absoluteFilePath(helperDirectory)).filePath(consoleFileName()));
}

QString consolePath(const QString &applicationDirectory)
{
    return consolePath(applicationDirectory, QStringLiteral(QUELLART_HELPERDIR_FROM_BINDIR));
}

LaunchRequest toolLaunch(bool showProgress, const QString &toolPath, const QStringList &toolArguments,
                         const QString &consolePath)
{
    if (showProgress)
        return {consolePath, QStringList{toolPath} + toolArguments};
    return {toolPath, toolArguments};
}

bool startDetached(const LaunchRequest &request, QString *errorString)
{
    QProcess process;
    process.setProgram(request.program);
    process.setArguments(request.arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (process.startDetached())
        return true;
    *errorString = process.errorString();
    return false;
}

} // namespace flashjob
