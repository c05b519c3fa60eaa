#include "fixedfont.h"

#include <QFontDatabase>
#include <QFontMetricsF>

QFont consoleFixedFont()
{
    QFont fixedFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixedFont.setStyleHint(QFont::Monospace);
    fixedFont.setFixedPitch(true);
    // A theme's fixed font may name a family that is not installed, and the fallback for it may be
    // proportional (so with qt6ct left at its defaults); fontconfig's monospace is fixed-pitch.
    const QFontMetricsF fixedMetrics(fixedFont);
    if (!qFuzzyCompare(fixedMetrics.horizontalAdvance(u'i'), fixedMetrics.horizontalAdvance(u'M')))
        fixedFont.setFamily(QStringLiteral("monospace"));
    return fixedFont;
}
