#pragma once

#include <QFont>

// The windows were laid out for Tahoma at 11 pixels. Where the system has no Tahoma, the copy Wine's
// fonts package ships is loaded for this application alone; without either, sans-serif stands in.
void loadDesignFontFamily();
QFont designFont();

// The design font for every text of the application that sets no font of its own: the console's
// window keeps its laid-out fit whatever font the desktop prefers, where a desktop font with taller
// lines (Noto Sans, say) would push a small console's verdict out of view.
void useDesignFontThroughout();
