#include "toolparams.h"

#include <QRegularExpression>

namespace flashjob {

QString composeToolParams(const QString &firmwarePath, const QString &portText)
{
    return QStringLiteral("-v -w \"") + firmwarePath + QStringLiteral("\" -i rts,-rts ") + portText;
}

QStringList toolArguments(const QString &firmwarePath, const QString &portText)
{
    static const QRegularExpression wordSeparator(QStringLiteral("[ \\t]+"));
    QStringList arguments{QStringLiteral("-v"), QStringLiteral("-w"), firmwarePath,
                          QStringLiteral("-i"), QStringLiteral("rts,-rts")};
    arguments += portText.split(wordSeparator, Qt::SkipEmptyParts);
    return arguments;
}

} // namespace flashjob
