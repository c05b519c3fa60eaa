#pragma once

#include <QString>
#include <QStringList>

namespace flashjob {

// What the port box shows until the user picks or types a port.
QString portPrompt();

// The tool's argument line as one string, in the form the original Windows front end handed to
// the shell: -v -w "<firmware path>" -i rts,-rts <port text>. Shown to the user; never parsed.
QString composeToolParams(const QString &firmwarePath, const QString &portText);

// What the tool receives: the firmware path always as exactly one argument, the port text as one
// argument per word separated by spaces or tabs. Nothing here is interpreted by a shell.
QStringList toolArguments(const QString &firmwarePath, const QString &portText);

// The firmware path and the port's words back out of such a list; empty where the part is missing.
QString firmwareArgument(const QStringList &toolArguments);
QStringList portArguments(const QStringList &toolArguments);

} // namespace flashjob
