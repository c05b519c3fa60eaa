#include "consolewindow.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 2 || argv[1][0] == '\0') {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENT...]\n", argc > 0 ? argv[0] : "quellart-console");
        return 2;
    }
    // The tool's arguments are its own: Qt sees none of them, or it would take "-style" or
    // "-reverse" for itself.
    const QString program = QString::fromLocal8Bit(argv[1]);
    QStringList arguments;
    for (int i = 2; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    int applicationArgc = 1;
    QApplication application(applicationArgc, argv);

    ConsoleWindow window(program, arguments);
    // For measurements: end as soon as the tool has ended and all of its output is on screen,
    // painted now rather than at the next screen refresh.
    if (qEnvironmentVariable("QUELLART_CONSOLE_EXIT_WHEN_DONE") == QLatin1String("1")) {
        QObject::connect(
            &window, &ConsoleWindow::toolEnded, &application,
            [&window] {
                window.repaint();
                QApplication::quit();
            },
            Qt::QueuedConnection);
    }
    // The tool goes first: mapping the window takes a few milliseconds it need not wait for.
    window.start();
    window.show();
    return application.exec();
}
