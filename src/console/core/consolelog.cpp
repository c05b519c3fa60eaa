/*
 * Turns one run into plain text, from the command down to the result. Command words and the
 * firmware path pass through printableWord(), so a control character in them cannot break up the
 * log's lines. The output and the verdict's detail go in as they are, with a line end added where
 * one is lacking.
 */
#include "consolelog.h"

#include "consoletext.h"
#include "printableword.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace console {

namespace {

// Empty text stays empty, so a missing detail adds no blank line; "done" gains a line end,
// "done\n" does not.
QString withLineEnd(const QString &text)
{
    return text.isEmpty() || text.endsWith(u'\n') ? text : text + u'\n';
}

} // namespace

QString printableWord(const QString &word)
{
    return QString::fromLocal8Bit(relay::protocol::printableWord(word.toLocal8Bit().toStdString()));
}

QString printableCommandLine(const QString &program, const QStringList &arguments)
{
    QStringList printableArguments;
    for (const QString &argument : arguments)
        printableArguments << printableWord(argument);
    return commandLineText(printableWord(program), printableArguments);
}

QString consoleLogText(const ConsoleLog &log)
{
    QString text = QCoreApplication::translate("ConsoleLog", "Command: %1\n")
                       .arg(printableCommandLine(log.program, log.arguments));
    if (!log.firmwarePath.isEmpty()) {
        text += QCoreApplication::translate("ConsoleLog", "Firmware: %1\n").arg(printableWord(log.firmwarePath));
        // A fingerprint takes precedence: firmwareGone counts only without one.
        if (log.firmwareSha256)
            text += QCoreApplication::translate("ConsoleLog", "SHA-256: %1\n").arg(*log.firmwareSha256);
        else if (log.firmwareGone)
            text += QCoreApplication::translate("ConsoleLog", "SHA-256: none, the file is gone\n");
        else
            text += QCoreApplication::translate("ConsoleLog", "SHA-256: none, the file cannot be read\n");
    }
    // Empty output leaves two blank lines before the result.
    text += u'\n' + withLineEnd(log.output) + u'\n';
    // Without a heading the run counts as still going, and verdictDetail is left out even if set.
    if (!log.verdictHeading)
        return text + QCoreApplication::translate("ConsoleLog", "Result: none yet, %1 is still running\n")
                          .arg(QFileInfo(log.program).fileName());
    return text + QCoreApplication::translate("ConsoleLog", "Result: %1\n").arg(*log.verdictHeading)
        + withLineEnd(log.verdictDetail);
}

} // namespace console
