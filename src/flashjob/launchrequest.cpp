#include "launchrequest.h"

#include <QProcess>

namespace flashjob {

QString consoleFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("quellart-console.exe");
#else
    return QStringLiteral("quellart-console");
#endif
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
