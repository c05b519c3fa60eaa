/*
 * Builds the tool's argument list and takes it apart again. The two readers rely on the layout
 * toolArguments gives, so a change to its order or its reset pulse has to be made in them too.
 */
#include "toolparams.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace flashjob {

QString portPrompt()
{
    return QCoreApplication::translate("ToolParams", "Select Comport");
}

QStringList toolArguments(const QString &firmwarePath, const QString &portText)
{
    // With Unicode properties on, \s also matches a no-break space, as pasted text may contain.
    static const QRegularExpression wordSeparator(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    QStringList arguments{QStringLiteral("-v"), QStringLiteral("-w"), firmwarePath,
                          QStringLiteral("-i"), QStringLiteral("rts,-rts")};
    arguments += portText.split(wordSeparator, Qt::SkipEmptyParts);
    return arguments;
}

QString firmwareArgument(const QStringList &toolArguments)
{
    const qsizetype at = toolArguments.indexOf(QStringLiteral("-w"));
    return at >= 0 && at + 1 < toolArguments.size() ? toolArguments.at(at + 1) : QString();
}

QStringList portArguments(const QStringList &toolArguments)
{
    // Both words must match together, so a firmware path that is just "-i" is not taken for the
    // start of the pulse.
    const QStringList resetPulse{QStringLiteral("-i"), QStringLiteral("rts,-rts")};
    for (qsizetype i = 0; i + 1 < toolArguments.size(); ++i) {
        if (toolArguments.sliced(i, 2) == resetPulse)
            return toolArguments.sliced(i + 2);
    }
    return {};
}

} // namespace flashjob
