// quellart-line: the line view. Reads this station's bench log as it grows and shows the line's
// ports, the boards written and failed, their yield and the causes of the failures.

#include "accessibility.h"
#include "benchlog.h"
#include "brokerfeed.h"
#include "designfont.h"
#include "language.h"
#include "linewindow.h"
#include "localports.h"
#include "raiseconsole.h"
#include "runtimefolderwarning.h"
#include "runtimefolder.h"
#ifdef QUELLART_MEASURING_HOOKS
#include "shownfigures.h"
#endif
#include "station.h"
#include "stationname.h"
#include "visualstyle.h"
#include "windowicon.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>
#include <QStatusBar>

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
    const QString station = thisStationName();
    const QString runtime = flashjob::runtimeFolder();
    // This PC's ports, with or without a broker; the whole line where the station file names one,
    // or why it cannot be followed where the file is refused.
    LocalPorts localPorts(station, runtime);
    QList<LiveSource *> live{&localPorts};
    std::unique_ptr<BrokerFeed> line;
    const station::StationRead read = station::readStation();
    using State = station::StationRead::State;
    if (read.state == State::Refused || (read.state == State::Read && read.station.broker)) {
        line = std::make_unique<BrokerFeed>();
        live.append(line.get());
    }
    LineWindow window(parser.value(benchLog), station, live);
    QObject::connect(&window, &LineWindow::consoleWanted, &window, [&window, &runtime](const QString &, const QString &port) {
        if (!consolereach::raiseConsole(runtime, port))
            window.statusBar()->showMessage(QCoreApplication::translate("main", "No console is open for %1 on this PC.").arg(port), 10000);
    });
#ifdef QUELLART_MEASURING_HOOKS
    // For measurements and tests: what the window shows, written into the file this names. Only
    // builds with the hooks know it, never the installed program.
    std::unique_ptr<ShownFigures> shown;
    if (const QString path = qEnvironmentVariable("QUELLART_LINE_SHOWN_FIGURES"); !path.isEmpty())
        shown = std::make_unique<ShownFigures>(window, path);
#endif
    // Room for the ports, the charts and a failure's record, on a screen smaller than that all of it.
    window.resize(window.screen()->availableGeometry().size().boundedTo(QSize(1600, 1000)));
    window.show();
    return application.exec();
}
