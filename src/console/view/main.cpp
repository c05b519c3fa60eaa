// quellart-console-view: the window of a run that quellart-console has started. It finds the
// relay's socket open on a fixed descriptor, and the tool's program and arguments on its command
// line, for the title, the command line shown and the diagnosis.

#include "consoleaccessibility.h"
#include "consolewindow.h"
#include "designfont.h"
#include "framegeometry.h"
#include "language.h"
#include "consoleplacement.h"
#include "consolestart.h"
#include "openconsoles.h"
#include "ownvariables.h"
#include "relayprotocol.h"
#include "runtimefolder.h"
#include "runtimefolderwarning.h"
#include "visualstyle.h"
#include "windowicon.h"
#include "windowplacement.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <memory>
#include <optional>
#include <fcntl.h>

namespace {

// The window manager's frame is not known before the window is shown; allow for a usual one.
const QSize frameAllowance(8, 36);

// Before the window manager has framed the window, Qt takes a position for the window's inside, so
// the frame would stick out above and left of the place chosen. Once the frame is known, the window
// is moved again, and the position is then the frame's. Without a window manager no frame comes.
void keepFrameAt(ConsoleWindow &window, QPoint frameTopLeft)
{
    auto *check = new QTimer(&window);
    check->setInterval(50);
    QObject::connect(check, &QTimer::timeout, &window, [&window, check, frameTopLeft, triesLeft = 40]() mutable {
        const bool framed = window.frameGeometry() != window.geometry();
        if (framed && window.frameGeometry().topLeft() != frameTopLeft)
            window.move(frameTopLeft);
        if (framed || --triesLeft == 0)
            check->deleteLater();
    });
    check->start();
}

// The console's frame size beside the main window, when that says where it is, on its screen;
// the window takes it at once, whether it is placed now or later.
struct Spot
{
    QRect screen;
    QRect mainFrame;
    QSize frameSize;
};

Spot fitToScreen(ConsoleWindow &window)
{
    const QRect mainFrame = flashjob::parseGeometry(qEnvironmentVariable(relay::protocol::mainWindowFrameVariable));
    QScreen *screen = mainFrame.isValid() ? QGuiApplication::screenAt(mainFrame.center()) : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // All in device-independent pixels: at scale 2 a screen holds half as many of them each way.
    const QSize frameSize = console::consoleSizeBeside(screen->availableGeometry(), mainFrame,
                                                       window.size() + frameAllowance,
                                                       window.minimumSizeHint() + frameAllowance);
    window.resize(frameSize - frameAllowance);
    return {screen->availableGeometry(), mainFrame, frameSize};
}

// Where it covers neither the main window nor the other consoles open on the desktop, as far as
// the screen allows. Where the other consoles cannot be known safely, the window system places it,
// and the record says why; where programs may not place their windows (Wayland), it places it too,
// and the console only takes the size it would have had.
void place(ConsoleWindow &window, console::OpenConsoles &openConsoles, const Spot &spot)
{
    if (!programPlacesWindows())
        return;
    const std::optional<QRect> frame = openConsoles.claim([&](const QList<QRect> &others) {
        return console::placeConsole(spot.screen, spot.mainFrame, others, spot.frameSize);
    });
    if (!frame) {
        window.noteInRecord(openConsoles.problem());
        return;
    }
    window.move(frame->topLeft());
    keepFrameAt(window, frame->topLeft());
}

// A console started minimised takes no place among the others: a gang of them would fill the screen
// with places no window is in. It takes one the first time it is shown, by its operator or from the
// line view.
void placeWhenFirstShown(ConsoleWindow &window, console::OpenConsoles &openConsoles, const Spot &spot)
{
    // Shared with the slot, which ends its own connection: Qt keeps a slot alive while it runs.
    const auto firstShown = std::make_shared<QMetaObject::Connection>();
    *firstShown = QObject::connect(window.windowHandle(), &QWindow::windowStateChanged, &window,
                                   [&window, &openConsoles, spot, firstShown](Qt::WindowState state) {
                                       if (state == Qt::WindowMinimized)
                                           return;
                                       QObject::disconnect(*firstShown);
                                       place(window, openConsoles, spot);
                                   });
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2 || fcntl(relay::protocol::windowDescriptor, F_GETFD) < 0) {
        std::fprintf(stderr, "%s: started by quellart-console only\n", argc > 0 ? argv[0] : "quellart-console-view");
        return 2;
    }
    // The tool's arguments are its own: Qt sees none of them, or it would take "-style" or
    // "-reverse" for itself.
    const QString program = QString::fromLocal8Bit(argv[1]);
    QStringList arguments;
    for (int i = 2; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    silenceRuntimeFolderWarning();
    int applicationArgc = 1;
    QApplication application(applicationArgc, argv);
    QApplication::setApplicationName(QStringLiteral("quellart-console"));
    // On Wayland, Quellart's icon and name, and its place beside the main window in a task bar.
    QGuiApplication::setDesktopFileName(QStringLiteral("quellart"));
    language::installTranslations(QLocale::system(), language::translationsFolder(QCoreApplication::applicationDirPath()));
    setQuellartWindowIcon();
    // The main window's look, so that both read alike on any desktop palette.
    applyVisualStyle(application, QStringLiteral(":/styles/metropolis-ui-blue.qss"));
    useDesignFontThroughout();
    installConsoleAccessibility();

    ConsoleWindow window(program, arguments, relay::protocol::windowDescriptor);
#ifdef QUELLART_MEASURING_HOOKS
    // For measurements: end as soon as the tool has ended and all of its output is on screen,
    // painted now rather than at the next screen refresh. The installed program has no such hook.
    if (qEnvironmentVariable(relay::protocol::exitWhenDoneVariable.data()) == QLatin1String("1")) {
        QObject::connect(
            &window, &ConsoleWindow::toolEnded, &application,
            [&window] {
                window.repaint();
                QApplication::quit();
            },
            Qt::QueuedConnection);
    }
#endif
    console::OpenConsoles openConsoles(console::OpenConsoles::defaultFolder(), QCoreApplication::applicationPid());
    const Spot spot = fitToScreen(window);
    if (consolereach::startConsolesMinimised()) {
        window.showMinimized();
        placeWhenFirstShown(window, openConsoles, spot);
    } else {
        place(window, openConsoles, spot);
        window.show();
    }
    window.listenForRaise(flashjob::runtimeFolder());
    const int status = application.exec();
    openConsoles.leave();
    return status;
}
