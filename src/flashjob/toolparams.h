#pragma once

#include <QString>
#include <QStringList>

namespace flashjob {

// What the port box shows until the user picks or types a port.
QString portPrompt();

// What the tool receives: the firmware path always as exactly one argument, the port text as one
// argument per word separated by any whitespace, line breaks included. No shell sees any of it.
QStringList toolArguments(const QString &firmwarePath, const QString &portText);

// The firmware path and the port's words back out of such a list; empty where the part is missing.
QString firmwareArgument(const QStringList &toolArguments);
QStringList portArguments(const QStringList &toolArguments);

} // namespace flashjob
