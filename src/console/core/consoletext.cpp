/*
 * Words the console's own sentences: the command line, the run's status and verdict, notes on
 * left-out output and the question on closing. The functions hold no state and can be called in
 * any order. Sentences come from the translation context ConsoleText and name the tool by its file
 * name, while the command line keeps the program's whole path.
 */
#include "consoletext.h"

#include "pluralcount.h"
#include "toolparams.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace console {

namespace {

QString toolName(const QString &program)
{
    return QFileInfo(program).fileName();
}

// Only an empty argument, white space or a double quote brings quotes: my file.bin becomes "my
// file.bin". Backslashes and characters such as $ stay as they are, so the result is for reading,
// not for a shell.
QString quotedIfNeeded(const QString &argument)
{
    const bool plain = !argument.isEmpty() && std::none_of(argument.cbegin(), argument.cend(), [](QChar c) {
        return c.isSpace() || c == u'"';
    });
    if (plain)
        return argument;
    QString quoted = argument;
    // Escape the inner quotes before adding the outer pair, or the outer ones would be escaped
    // too.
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

QString sentencesInARow(const QString &first, const QString &second)
{
    if (first.isEmpty() || second.isEmpty())
        return first + second;
    return QCoreApplication::translate("ConsoleText", "%1 %2", "two sentences in a row").arg(first, second);
}

QString runningStatus(const QString &program)
{
    return QCoreApplication::translate("ConsoleText", "%1 is running.").arg(toolName(program));
}

QString finishedVerdict(const QString &program, bool crashed, int exitStatus)
{
    if (crashed)
        return QCoreApplication::translate("ConsoleText", "%1 crashed.").arg(toolName(program));
    if (exitStatus == 0)
        return QCoreApplication::translate("ConsoleText", "%1 finished successfully.").arg(toolName(program));
    // Both values go into one arg() call, so a %2 inside the tool's name is not taken for a place
    // marker.
    return QCoreApplication::translate("ConsoleText", "%1 failed with exit status %2.")
        .arg(toolName(program), QString::number(exitStatus));
}

QString notShownNote(qint64 bytes)
{
    return QCoreApplication::translate("ConsoleText",
                                       "[%n bytes of output not shown: they came faster than the window could take them]",
                                       nullptr, pluralCount(bytes));
}

QString startLeftOutNote()
{
    return QCoreApplication::translate("ConsoleText",
                                       "[The start of the output is left out: the window keeps only its latest lines]");
}

QString stopQuestion(const QString &program)
{
    return QCoreApplication::translate("ConsoleText",
                                       "%1 is still running. Stop it?\n\nStopping a write midway leaves the chip "
                                       "partly written; write it again before you use it.")
        .arg(toolName(program));
}

} // namespace console
