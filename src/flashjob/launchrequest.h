#pragma once

#include <QString>
#include <QStringList>

namespace flashjob {

struct LaunchRequest
{
    QString program;
    QStringList arguments;
};

// "quellart-console", the window that runs the tool and shows its output.
QString consoleFileName();

// With progress shown, the console runs the tool; otherwise the tool runs on its own.
LaunchRequest toolLaunch(bool showProgress, const QString &toolPath, const QStringList &toolArguments,
                         const QString &consolePath);

// Starts the program detached, in the current working directory, with standard input, output and
// error on the null device, and returns at once. On failure, errorString says why.
bool startDetached(const LaunchRequest &request, QString *errorString);

} // namespace flashjob
