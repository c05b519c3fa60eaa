#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

namespace flashjob {

struct LaunchRequest
{
    QString program;
    QStringList arguments;
    // NAME=value, what the started program needs on top of the user's environment.
    QStringList environment;
};

// "quellart-console", the relay that runs the tool on a terminal of its own and starts the window that
// shows its output.
QString consoleFileName();

// The console for a program whose executable is in applicationDirectory: beside it, as in the
// build tree, else in helperDirectory, which may be relative to applicationDirectory.
QString consolePath(const QString &applicationDirectory, const QString &helperDirectory);

// The same, with the helper folder of the installed layout (/usr/bin/../libexec/quellart).
QString consolePath(const QString &applicationDirectory);

// The console runs the tool, so that every run has its record and its line in the bench log. With
// progress shown, it learns where the main window's frame is, so as to open its window beside it,
// and the runtime folder to give that window where the session names none (runtimeFolder, empty
// otherwise); without, it opens no window.
LaunchRequest toolLaunch(bool showProgress, const QString &toolPath, const QStringList &toolArguments,
                         const QString &consolePath, const QRect &mainWindowFrame, const QString &runtimeFolder);

// Starts the program detached, in a session of its own and the current working directory, with
// standard input, output and error on the null device, and the user's environment (this process's,
// without any of Quellart's own variables, which only its programs set, each for the next) with
// the request's variables in it, and returns once it runs. This process's own environment stays as it
// is. The event loop of the calling thread reaps it when it ends. On failure, errorString says why.
bool startDetached(const LaunchRequest &request, QString *errorString);

} // namespace flashjob
