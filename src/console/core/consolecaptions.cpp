#include "consolecaptions.h"

#include "toolparams.h"

namespace console {

QString writeAgainCaption()
{
    return QStringLiteral("Write again");
}

QString removeProtectionCaption()
{
    return QStringLiteral("Remove read protection\u2026");
}

QStringList removeProtectionArguments(const QStringList &writeArguments)
{
    return QStringList{QStringLiteral("-k"), QStringLiteral("-i"), QStringLiteral("rts,-rts")}
    + flashjob::portArguments(writeArguments);
}

} // namespace console
