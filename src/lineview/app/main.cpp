// quellart-line: the line view. Reads this station's bench log as it grows and shows the line's
// ports, the boards written and failed, their yield and the causes of the failures.

#include "accessibility.h"
#include "benchlog.h"
#include "designfont.h"
#include "language.h"
#include "linewindow.h"
#include "runtimefolderwarning.h"
#include "stationname.h"
#include "visualstyle.h"
#include "windowicon.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>

int main(int argc, char *argv[])
{
    silenceRuntimeFolderWarning();
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quellart-line"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUELLART_VERSION));
    // On Wayland the compositor finds the icon and the name through the desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("quellart-line"));
    language::installTranslations(QLocale::system(), language::translationsFolder(QCoreApplication::applicationDirPath()));

    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate("main", "The line view: boards written and failed, and why."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption benchLog(QStringLiteral("bench-log"),
                                      QCoreApplication::translate("main", "Read the bench log FILE instead of this station's own."),
                                      QStringLiteral("FILE"), QString::fromStdString(runlog::benchLogPath()));
    parser.addOption(benchLog);
    parser.process(application);

    setQuellartWindowIcon();
    installWidgetAccessibility();
    applyVisualStyle(application, QStringLiteral(":/styles/metropolis-ui-blue.qss"));
    loadDesignFontFamily();
    LineWindow window(parser.value(benchLog), thisStationName(), nullptr);
    // Room for the ports, the charts and a failure's record, on a screen smaller than that all of it.
    window.resize(window.screen()->availableGeometry().size().boundedTo(QSize(1600, 1000)));
    window.show();
    return application.exec();
}
