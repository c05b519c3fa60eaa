/*
 * Table-driven checks of where the console goes beside the main window and of reading a rectangle
 * from text. Qt Test runs each test once per row of its _data function, and the test fetches the
 * columns by name.
 */
#include "placement.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestPlacement : public QObject
{
    Q_OBJECT
private slots:
    void besideMainWindow_data();
    void besideMainWindow();
    void parseGeometry_data();
    void parseGeometry();
};

void TestPlacement::besideMainWindow_data()
{
    QTest::addColumn<QRect>("mainFrame");
    QTest::addColumn<QRect>("expected");

    // On a 1920 x 1080 screen; the console is 800 x 560.
    QTest::newRow("room on the right") << QRect(100, 200, 400, 150) << QRect(500, 200, 800, 560);
    // The right side leaves 1920 - 1900 = 20 pixels, too few for 800, so x is 1500 - 800 = 700.
    QTest::newRow("main window on the right: to its left") << QRect(1500, 100, 400, 150) << QRect(700, 100, 800, 560);
    QTest::newRow("low on the screen: raised to fit") << QRect(100, 900, 400, 150) << QRect(500, 520, 800, 560);
    QTest::newRow("wide main window: below it") << QRect(0, 0, 1900, 300) << QRect(0, 300, 800, 560);
    // Neither side has 800 pixels free: 200 on the left, 220 on the right. At the right edge x is
    // 1920 - 800 = 1120, covering 580 columns of the main window against 600 at x = 0.
    QTest::newRow("no room anywhere: least covered") << QRect(200, 100, 1500, 900) << QRect(1120, 100, 800, 560);
}

void TestPlacement::besideMainWindow()
{
    QFETCH(QRect, mainFrame);
    QFETCH(QRect, expected);
    const QRect screen(0, 0, 1920, 1080);
    const QRect placed = console::besideMainWindow(mainFrame, QSize(800, 560), screen);
    QCOMPARE(placed, expected);
    QVERIFY(screen.contains(placed));
}

void TestPlacement::parseGeometry_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("four numbers") << u"10,-20,300,200"_s << QRect(10, -20, 300, 200);
    QTest::newRow("empty") << QString() << QRect();
    // Malformed text gives a default QRect, not a partly filled one.
    QTest::newRow("three numbers") << u"1,2,3"_s << QRect();
    QTest::newRow("not a number") << u"1,2,x,4"_s << QRect();
}

void TestPlacement::parseGeometry()
{
    QFETCH(QString, text);
    QFETCH(QRect, expected);
    QCOMPARE(console::parseGeometry(text), expected);
}

QTEST_APPLESS_MAIN(TestPlacement)
#include "test_placement.moc"
