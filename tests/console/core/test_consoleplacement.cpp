#include "consoleplacement.h"

#include <QTest>

#include <cstdlib>

using namespace Qt::StringLiterals;

using Rects = QList<QRect>;

class TestConsolePlacement : public QObject
{
    Q_OBJECT
private slots:
    void place_data();
    void place();
    void consolesFillTheScreenWithoutOverlap();
    void moreConsolesThanFitAreCascaded_data();
    void moreConsolesThanFitAreCascaded();
    void mainWindowAndAScreenfulOfConsolesAllShow_data();
    void mainWindowAndAScreenfulOfConsolesAllShow();
    void twoConsolesBesideTheMainWindowAtScaleTwo_data();
    void twoConsolesBesideTheMainWindowAtScaleTwo();
};

void TestConsolePlacement::place_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("mainWindow");
    QTest::addColumn<Rects>("consoles");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("expected");

    const QRect screen(0, 0, 1920, 1040); // a 1080 p screen less a 40 px panel
    const QRect window(100, 100, 435, 238);
    const QSize console(640, 400);
    QTest::newRow("first console: beside the window, at the top")
        << screen << window << Rects{} << console << QRect(QPoint(535, 0), console);
    QTest::newRow("second: to its right") << screen << window << Rects{QRect(QPoint(535, 0), console)} << console
                                          << QRect(QPoint(1175, 0), console);
    QTest::newRow("first row full: below the window")
        << screen << window << Rects{QRect(QPoint(535, 0), console), QRect(QPoint(1175, 0), console)} << console
        << QRect(QPoint(0, 400), console);
    QTest::newRow("screen not at the origin, window in the middle")
        << QRect(1920, 0, 1280, 1024) << QRect(2300, 400, 435, 238) << Rects{} << console
        << QRect(QPoint(1920, 0), console);
    QTest::newRow("no free spot: the least covered one, still on the screen")
        << QRect(0, 0, 1000, 700) << QRect(0, 0, 500, 700) << Rects{QRect(500, 0, 500, 400)} << QSize(500, 400)
        << QRect(500, 300, 500, 400);
    QTest::newRow("larger than the screen: shrunk to it")
        << QRect(0, 0, 800, 600) << QRect(0, 0, 200, 100) << Rects{} << QSize(1000, 700) << QRect(0, 0, 800, 600);
}

void TestConsolePlacement::place()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, mainWindow);
    QFETCH(Rects, consoles);
    QFETCH(QSize, size);
    QFETCH(QRect, expected);
    QCOMPARE(console::placeConsole(screen, mainWindow, consoles, size), expected);
}

void TestConsolePlacement::consolesFillTheScreenWithoutOverlap()
{
    // Eight boards on one screen: as many as fit go side by side, none covers the window.
    const QRect screen(0, 0, 1920, 1040);
    const QRect window(0, 0, 435, 238);
    Rects consoles;
    for (int board = 0; board < 8; ++board) {
        const QRect placed = console::placeConsole(screen, window, consoles, QSize(480, 300));
        QVERIFY(screen.contains(placed));
        QVERIFY2(!placed.intersects(window), qPrintable(QStringLiteral("console %1").arg(board)));
        for (const QRect &other : consoles)
            QVERIFY2(!placed.intersects(other), qPrintable(QStringLiteral("console %1").arg(board)));
        consoles << placed;
    }
}

void TestConsolePlacement::moreConsolesThanFitAreCascaded_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("count");
    QTest::newRow("20 on 1280×1024") << QRect(0, 0, 1280, 1024) << QSize(768, 556) << 20;
    QTest::newRow("60 on a 1080 p screen, wrapping around") << QRect(0, 0, 1920, 1040) << QSize(640, 400) << 60;
    QTest::newRow("a screen right of another") << QRect(1920, 0, 1280, 1024) << QSize(768, 556) << 20;
    QTest::newRow("nearly as tall as the screen: apart sideways") << QRect(0, 0, 1280, 1024) << QSize(600, 1000) << 10;
}

// Once the screen is full, each further console still shows its title bar: no two consoles have
// their top left corners closer than a title bar's height in both directions.
void TestConsolePlacement::moreConsolesThanFitAreCascaded()
{
    QFETCH(QRect, screen);
    QFETCH(QSize, size);
    QFETCH(int, count);
    constexpr int titleBar = 30;
    const QRect window(screen.topLeft(), QSize(435, 238));
    Rects consoles;
    for (int board = 0; board < count; ++board) {
        const QRect placed = console::placeConsole(screen, window, consoles, size);
        QVERIFY2(screen.contains(placed), qPrintable(QStringLiteral("console %1").arg(board)));
        for (int other = 0; other < consoles.size(); ++other) {
            const QPoint apart = placed.topLeft() - consoles.at(other).topLeft();
            QVERIFY2(std::abs(apart.x()) >= titleBar || std::abs(apart.y()) >= titleBar,
                     qPrintable(QStringLiteral("console %1 on console %2").arg(board).arg(other)));
        }
        consoles << placed;
    }
}

void TestConsolePlacement::mainWindowAndAScreenfulOfConsolesAllShow_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("mainWindow");
    QTest::addColumn<int>("count");

    // The screens less a 40 px panel; the main window's frame as it opens.
    const QRect small(0, 0, 1366, 728);
    const QRect large(0, 0, 1920, 1040);
    const QSize window(435, 238);
    QTest::newRow("1366×768, four, window at the top left") << small << QRect(QPoint(0, 0), window) << 4;
    QTest::newRow("1366×768, four, window in the middle")
        << small << QRect(QPoint((1366 - 435) / 2, (728 - 238) / 2), window) << 4;
    QTest::newRow("1366×768, four, window at the bottom right")
        << small << QRect(QPoint(1366 - 435, 728 - 238), window) << 4;
    QTest::newRow("1920×1080, eight, window at the top left") << large << QRect(QPoint(0, 0), window) << 8;
    QTest::newRow("1920×1080, eight, window in the middle")
        << large << QRect(QPoint((1920 - 435) / 2, (1040 - 238) / 2), window) << 8;
    QTest::newRow("1920×1080, eight, window at the bottom right")
        << large << QRect(QPoint(1920 - 435, 1040 - 238), window) << 8;
}

// Consoles that ask for their usual size, sized for the screen and placed one after the other: the
// main window and every console wholly on the screen, none covering another.
void TestConsolePlacement::mainWindowAndAScreenfulOfConsolesAllShow()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, mainWindow);
    QFETCH(int, count);
    const QSize usual(768, 556);
    const QSize size = console::consoleSize(screen, usual);
    QVERIFY(size.width() <= usual.width() && size.height() <= usual.height());
    QVERIFY2(size.width() >= 450 && size.height() >= 340,
             qPrintable(QStringLiteral("%1×%2").arg(size.width()).arg(size.height())));
    Rects consoles;
    for (int board = 0; board < count; ++board) {
        const QRect placed = console::placeConsole(screen, mainWindow, consoles, size);
        const QString which = QStringLiteral("console %1 at %2,%3").arg(board).arg(placed.x()).arg(placed.y());
        QCOMPARE(placed.size(), size);
        QVERIFY2(screen.contains(placed), qPrintable(which));
        QVERIFY2(!placed.intersects(mainWindow), qPrintable(which));
        for (const QRect &other : consoles)
            QVERIFY2(!placed.intersects(other), qPrintable(which));
        consoles << placed;
    }
}

void TestConsolePlacement::twoConsolesBesideTheMainWindowAtScaleTwo_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("mainWindow");

    // 1920×1080 at scale 2, in device-independent pixels, with and without a 40 px panel; the main
    // window's frame as it opens, where a window manager puts a first window, or moved to an edge.
    const QSize window(443, 274);
    for (const QRect &screen : {QRect(0, 0, 960, 540), QRect(0, 0, 960, 520)}) {
        const QString name = QStringLiteral("%1×%2").arg(screen.width()).arg(screen.height());
        QTest::addRow("%s, window at the top left", qPrintable(name)) << screen << QRect(QPoint(0, 0), window);
        QTest::addRow("%s, window at the top right", qPrintable(name))
            << screen << QRect(QPoint(screen.width() - window.width(), 0), window);
        QTest::addRow("%s, window at the bottom left", qPrintable(name))
            << screen << QRect(QPoint(0, screen.height() - window.height()), window);
    }
}

// At scale 2 a 1920×1080 screen is 960×540 device-independent pixels: the grid alone would give
// each console half of it, and the second would cover the main window. Beside the main window two
// consoles show whole, no smaller than the smallest a console is usable at.
void TestConsolePlacement::twoConsolesBesideTheMainWindowAtScaleTwo()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, mainWindow);
    const QSize smallest(400, 230);
    const QSize size = console::consoleSizeBeside(screen, mainWindow, QSize(768, 556), smallest);
    QVERIFY2(size.width() >= smallest.width() && size.height() >= smallest.height(),
             qPrintable(QStringLiteral("%1×%2").arg(size.width()).arg(size.height())));
    Rects consoles;
    for (int board = 0; board < 2; ++board) {
        const QRect placed = console::placeConsole(screen, mainWindow, consoles, size);
        const QString which = QStringLiteral("console %1 at %2,%3 %4×%5")
                                  .arg(board).arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height());
        QCOMPARE(placed.size(), size);
        QVERIFY2(screen.contains(placed), qPrintable(which));
        QVERIFY2(!placed.intersects(mainWindow), qPrintable(which));
        for (const QRect &other : std::as_const(consoles))
            QVERIFY2(!placed.intersects(other), qPrintable(which));
        consoles << placed;
    }
    // Where the screen has the room, the grid's size stays.
    QCOMPARE(console::consoleSizeBeside(QRect(0, 0, 1920, 1040), mainWindow, QSize(768, 556), smallest),
             console::consoleSize(QRect(0, 0, 1920, 1040), QSize(768, 556)));
}

QTEST_GUILESS_MAIN(TestConsolePlacement)
#include "test_consoleplacement.moc"
