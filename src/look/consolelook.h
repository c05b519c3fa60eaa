#pragma once

#include <QColor>
#include <QString>

// The console window's colours. Every colour comes with its partner, whatever the desktop's palette,
// so that a console reads the same on every desktop; each accent has 7:1 and more on white.
namespace look {

QColor verdictSucceeded();
QColor verdictFailed();
QColor verdictRunning();

// The command line and the output, with the focus shown on each whatever the application's style
// sheet says of them.
QString consoleStyleSheet();
// The verdict panel, edged in the accent of its state.
QString verdictStyleSheet(const QColor &accent);

} // namespace look
