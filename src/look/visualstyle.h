#pragma once

#include <QString>

class QApplication;

// Applies the style sheet stored at resourcePath to the whole application. When it cannot be read,
// an error dialog says so and the default look stays.
void applyVisualStyle(QApplication &application, const QString &resourcePath);
