#pragma once

#include <QString>

class QApplication;

// Applies the style sheet stored at resourcePath to the whole application, with a palette of its
// colours in place of the desktop's, so that a dark desktop palette shows nowhere in its windows.
// When the sheet cannot be read, an error dialog says so and the default look stays.
void applyVisualStyle(QApplication &application, const QString &resourcePath);
