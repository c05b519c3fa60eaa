#include "launchrequest.h"

#include "framegeometry.h"
#include "relayprotocol.h"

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
                         const QString &consolePath, const QRect &mainWindowFrame)
{
    if (!showProgress)
        return {toolPath, toolArguments, {}};
    const QStringList frame{QLatin1String(relay::protocol::mainWindowFrameVariable) + u'=' + formatGeometry(mainWindowFrame)};
    return {consolePath, QStringList{toolPath} + toolArguments, mainWindowFrame.isValid() ? frame : QStringList()};
}

bool startDetached(const LaunchRequest &request, QString *errorString)
{
    QProcess process;
    process.setProgram(request.program);
    process.setArguments(request.arguments);
    if (!request.environment.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString &variable : request.environment)
            environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        process.setProcessEnvironment(environment);
    }
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (process.startDetached())
        return true;
    *errorString = process.errorString();
    return false;
}

} // namespace flashjob
