#include "language.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace language {

namespace {

template<typename Load>
void installIfLoaded(Load load)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (load(*translator))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

QString translationsFolder(const QString &applicationDirectory)
{
    const QString besideExecutable = applicationDirectory + u'/' + QStringLiteral(QUELLART_TRANSLATIONS_FROM_BINDIR);
    if (QFileInfo(besideExecutable).isDir())
        return besideExecutable;
    return QStringLiteral(QUELLART_TRANSLATIONS_DIR);
}

void installTranslations(const QLocale &locale, const QString &folder)
{
    const QStringList languages = locale.uiLanguages();
    const QLocale::Language first = languages.isEmpty() ? QLocale::C : QLocale(languages.constFirst()).language();
    // Quellart's texts and Qt's are written in English: English needs only the plural forms of the
    // counted texts, from the one file that holds them, and no search through the translations.
    if (first == QLocale::English || first == QLocale::C) {
        installIfLoaded([&folder](QTranslator &translator) { return translator.load(QStringLiteral("quellart_en"), folder); });
        return;
    }
    // QTranslator::load tries the locale's languages in order, each from its most to its least
    // specific name (zh_CN, then zh), and opens only the first file that exists.
    installIfLoaded([&](QTranslator &translator) {
        return translator.load(locale, QStringLiteral("quellart"), QStringLiteral("_"), folder)
            || translator.load(QStringLiteral("quellart_en"), folder);
    });
    installIfLoaded([&locale](QTranslator &translator) {
        return translator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    });
}

} // namespace language
