#include "consolewindow.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 2 || argv[1][0] == '\0') {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENT...]\n", argc > 0 ? argv[0] : "quellart-console");
        return 2;
    }
    QApplication application(argc, argv);
    QStringList arguments = QApplication::arguments().mid(1);
    const QString program = arguments.takeFirst();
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
    window.show();
    window.start();
    return application.exec();
}
