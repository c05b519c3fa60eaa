/*
 * Translates a result word by looking it up in a fixed list.
 */
#include "resulttext.h"

#include <QCoreApplication>

QString resultText(const QString &word)
{
    // The bench log's words, each once, so that lupdate finds them.
    static const char *const words[] = {
        QT_TRANSLATE_NOOP("ResultText", "written"),
        QT_TRANSLATE_NOOP("ResultText", "written, not verified"),
        QT_TRANSLATE_NOOP("ResultText", "read protection removed"),
        QT_TRANSLATE_NOOP("ResultText", "failed"),
        QT_TRANSLATE_NOOP("ResultText", "stopped"),
        QT_TRANSLATE_NOOP("ResultText", "cut"),
    };
    for (const char *known : words) {
        // The whole word is compared, so "written, not verified" is not taken for "written",
        // though that comes first in the list.
        if (word == QLatin1String(known))
            return QCoreApplication::translate("ResultText", known);
    }
    return word;
}
