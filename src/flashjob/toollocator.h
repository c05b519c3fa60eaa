#pragma once

#include <QString>
#include <QStringList>

namespace flashjob {

// "stm32flash": the tool's file name, and its name in notices.
QString toolName();

// The places a Write looks for the tool, in order: the folder the program was started in, then the
// executable's own folder (once, when both are the same). PATH comes after these.
QStringList toolDirectories(const QString &startupDirectory, const QString &executableDirectory);

// The absolute path of the first executable file named fileName in directories, else on the
// search path given as a PATH value; empty when there is none.
QString locateTool(const QString &fileName, const QStringList &directories, const QString &searchPath);

} // namespace flashjob
