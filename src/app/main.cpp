/*
 * Starts the graphical program: it makes sure of a display before Qt needs one, sets up the
 * application's language and looks, then shows the form and runs the event loop.
 */
#include "accessibility.h"
#include "designfont.h"
#include "displaycheck.h"
#include "language.h"
#include "runtimefolderwarning.h"
#include "stationlink.h"
#include "tform1.h"
#include "visualstyle.h"
#include "windowicon.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    if (!displayNamed())
        exitForLackOfDisplay();
    silenceRuntimeFolderWarning();
    // Declared outside the guard's block to outlive it, and before the form so that the form is
    // destroyed first.
    std::unique_ptr<QApplication> application;
    {
        // Covers the constructor only; at the block's end the earlier message handler is back.
        const DisplayFailureGuard guard;
        application = std::make_unique<QApplication>(argc, argv);
    }
    QCoreApplication::setApplicationVersion(QStringLiteral(QUELLART_VERSION));
    // A Wayland compositor shows no window icon: it finds the icon and the name through the
    // desktop entry that this names.
    QGuiApplication::setDesktopFileName(QStringLiteral("quellart"));
    language::installTranslations(QLocale::system(), language::translationsFolder(QCoreApplication::applicationDirPath()));
    setQuellartWindowIcon();
    installWidgetAccessibility();
    applyVisualStyle(*application, QStringLiteral(":/styles/metropolis-ui-blue.qss"));
    loadDesignFontFamily();
    TForm1 form1;
    form1.show();
    new StationLink(&form1);
    return application->exec();
}
