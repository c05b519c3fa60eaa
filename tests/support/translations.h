#pragma once

#include <QLocale>

// Quellart's translations as the build tree keeps them, installed for the locale's languages the
// way both programs install them at their start; removed again by withdrawTranslations, so that a
// test can read the windows in one language after another.
void installBuiltTranslations(const QLocale &locale);
void withdrawTranslations();
