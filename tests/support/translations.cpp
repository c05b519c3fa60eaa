/*
 * Loads translators from the build folder compiled into the tests, and later takes away those that
 * belong to the application object.
 */
#include "translations.h"

#include "language.h"

#include <QCoreApplication>
#include <QTranslator>

void installBuiltTranslations(const QLocale &locale)
{
    language::installTranslations(locale, QStringLiteral(QUELLART_TRANSLATIONS_BUILD_DIR));
}

void withdrawTranslations()
{
    // Needs a living application object; the list is a copy, so deleting its entries is harmless
    // to the loop.
    const QList<QTranslator *> translators = QCoreApplication::instance()->findChildren<QTranslator *>();
    for (QTranslator *translator : translators) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}
