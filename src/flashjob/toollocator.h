#pragma once

#include <QString>
#include <QStringList>

namespace flashjob {

// "stm32flash": the tool's file name, and its name in notices.
QString toolName();

// The places a Write looks for the tool before PATH: the executable's own folder. Never the working
// folder: started from a terminal in a cloned project, that may hold any file named stm32flash.
QStringList toolDirectories(const QString &executableDirectory);

// The absolute path of the first executable file named fileName in directories, else on the
// search path given as a PATH value, whose relative entries (".", an empty one) are skipped; empty
// when there is none.
QString locateTool(const QString &fileName, const QStringList &directories, const QString &searchPath);

} // namespace flashjob
