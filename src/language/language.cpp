#include "language.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace language {

QString translationsFolder(const QString &applicationDirectory)
{
    const QString besideExecutable = applicationDirectory + u'/' + QStringLiteral(QUELLART_TRANSLATIONS_FROM_BINDIR);
    if (QFileInfo(besideExecutable).isDir())
        return besideExecutable;
    return QStringLiteral(QUELLART_TRANSLATIONS_DIR);
}

void installTranslations(const QLocale &locale, const QString &folder)
{
    // QTranslator::load tries the locale's languages in order, each from its most to its least
    // specific name (zh_CN, then zh), and opens only the first file that exists.
    auto *own = new QTranslator(QCoreApplication::instance());
    if (own->load(locale, QStringLiteral("quellart"), QStringLiteral("_"), folder)
        || own->load(QStringLiteral("quellart_en"), folder))
        QCoreApplication::installTranslator(own);
    else
        delete own;

    auto *qt = new QTranslator(QCoreApplication::instance());
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
}

} // namespace language
