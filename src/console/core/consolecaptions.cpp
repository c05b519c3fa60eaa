/*
 * Words two translated captions and builds the arguments for lifting read protection from a
 * write's own.
 */
#include "consolecaptions.h"

#include "toolparams.h"

#include <QCoreApplication>

namespace console {

QString writeAgainCaption()
{
    return QCoreApplication::translate("ConsoleCaptions", "Write again");
}

QString removeProtectionCaption()
{
    return QCoreApplication::translate("ConsoleCaptions", "Remove read protection…");
}

QStringList removeProtectionArguments(const QStringList &writeArguments)
{
    // The options are fixed; only the port arguments carry over from the write.
    return QStringList{QStringLiteral("-k"), QStringLiteral("-i"), QStringLiteral("rts,-rts")}
    + flashjob::portArguments(writeArguments);
}

} // namespace console
