#pragma once

#include <QFont>

// The window was laid out for Tahoma at 11 pixels. Where the system has no Tahoma, the copy Wine's
// fonts package ships is loaded for this application alone; without either, sans-serif stands in.
void loadDesignFontFamily();
QFont designFont();
