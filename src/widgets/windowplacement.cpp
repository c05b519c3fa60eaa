/*
 * Decides by the platform plugin's name whether to raise and activate a window, so the application
 * object must exist first.
 */
#include "windowplacement.h"

#include <QGuiApplication>
#include <QWidget>

bool programPlacesWindows()
{
    // "wayland", "wayland-egl", "wayland-xcomposite-glx" and the like.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void bringForward(QWidget *window)
{
    if (!programPlacesWindows())
        return;
    window->raise();
    window->activateWindow();
}
