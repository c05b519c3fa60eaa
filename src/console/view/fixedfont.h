#pragma once

#include <QFont>

// The font in which the console shows the tool's words, lined up as a terminal shows them under any
// theme: the style sheet names no font for these, and the fixed font is asked for in the widgets'
// own style as well.
QFont consoleFixedFont();
