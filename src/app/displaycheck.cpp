#include "displaycheck.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

bool isSet(const char *variable)
{
    return !qEnvironmentVariableIsEmpty(variable);
}

// Platforms named in QT_QPA_PLATFORM, e.g. "wayland;xcb" or "xcb:option"; Qt tries them in order.
bool anyNamedPlatformHasDisplay(const QByteArray &platforms)
{
    for (const QByteArray &entry : platforms.split(';')) {
        const QByteArray name = entry.split(':').constFirst().trimmed();
        if (name == "xcb") {
            if (isSet("DISPLAY"))
                return true;
        } else if (name.startsWith("wayland")) {
            if (isSet("WAYLAND_DISPLAY"))
                return true;
        } else if (!name.isEmpty()) {
            // offscreen, vnc, eglfs and the like bring their own output.
            return true;
        }
    }
    return false;
}

QtMessageHandler previousHandler = nullptr;

void failOnPlatformFault(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg)
        exitForLackOfDisplay();
    if (context.category && std::strncmp(context.category, "qt.qpa", 6) == 0)
        return;
    previousHandler(type, context, message);
}

} // namespace

bool displayNamed()
{
    const QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    if (!platforms.isEmpty())
        return anyNamedPlatformHasDisplay(platforms);
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

void exitForLackOfDisplay()
{
    std::fputs("quellart: a graphical display is needed to show its window, and none could be reached.\n", stderr);
    // Called from inside Qt's message handling too, where running exit handlers is not safe.
    _exit(EXIT_FAILURE);
}

DisplayFailureGuard::DisplayFailureGuard()
{
    previousHandler = qInstallMessageHandler(failOnPlatformFault);
}

DisplayFailureGuard::~DisplayFailureGuard()
{
    qInstallMessageHandler(previousHandler);
}
