#pragma once

#include <QLocale>
#include <QString>

namespace language {

// Where Quellart's translations are: beside the executable's folder as the build tree and an
// install lay them out, or else where the package puts them, for the console's window that is
// installed among the private helpers.
QString translationsFolder(const QString &applicationDirectory);

// Installs into the running application the translators for the locale's languages, the first
// that Quellart has: Quellart's own texts from folder, and Qt's own (its dialogs and buttons) from
// Qt's translations. Without a translation for any of the languages Quellart speaks English, with
// the English plural forms of its counted texts; a locale whose first language is English, or C,
// gets only those, without looking for any other file. Nothing is stored: each start follows the
// locale.
void installTranslations(const QLocale &locale, const QString &folder);

} // namespace language
