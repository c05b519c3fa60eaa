#include "consoletext.h"

#include "toolparams.h"

#include <QFileInfo>

#include <algorithm>

namespace console {

namespace {

QString toolName(const QString &program)
{
    return QFileInfo(program).fileName();
}

QString quotedIfNeeded(const QString &argument)
{
    const bool plain = !argument.isEmpty() && std::none_of(argument.cbegin(), argument.cend(), [](QChar c) {
        return c.isSpace() || c == u'"';
    });
    if (plain)
        return argument;
    QString quoted = argument;
    quoted.replace(u'"', QStringLiteral("\\\""));
    return u'"' + quoted + u'"';
}

} // namespace

QString commandLineText(const QString &program, const QStringList &arguments)
{
    QStringList words{quotedIfNeeded(program)};
    for (const QString &argument : arguments)
        words << quotedIfNeeded(argument);
    return words.join(u' ');
}

QString runningStatus(const QString &program)
{
    return toolName(program) + QStringLiteral(" is running.");
}

QString finishedVerdict(const QString &program, bool crashed, int exitStatus)
{
    if (crashed)
        return toolName(program) + QStringLiteral(" crashed.");
    if (exitStatus == 0)
        return toolName(program) + QStringLiteral(" finished successfully.");
    return toolName(program) + QStringLiteral(" failed with exit status %1.").arg(exitStatus);
}

QString notShownNote(qint64 bytes)
{
    return QStringLiteral("[%1 bytes of output not shown: they came faster than the window could take them]").arg(bytes);
}

QString startLeftOutNote()
{
    return QStringLiteral("[The start of the output is left out: the window keeps only its latest lines]");
}

QString stopQuestion(const QString &program)
{
    return toolName(program)
        + QStringLiteral(" is still running. Stop it?\n\n"
                         "Stopping a write midway leaves the chip partly written; write it again before you use it.");
}

} // namespace console
