/*
 * Checks the text form of a window frame, "x,y,width,height", in both directions. Malformed text
 * must give a null QRect, and a formatted frame must parse back to the same rectangle.
 */
#include "framegeometry.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestFrameGeometry : public QObject
{
    Q_OBJECT
private slots:
    void parseGeometry_data();
    void parseGeometry();
    void formattedFrameReadsBack_data();
    void formattedFrameReadsBack();
};

void TestFrameGeometry::parseGeometry_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("expected");
    // The last two numbers are a size and not a corner: this frame spans x from 10 to 309.
    QTest::newRow("four numbers") << u"10,-20,300,200"_s << QRect(10, -20, 300, 200);
    QTest::newRow("empty") << QString() << QRect();
    QTest::newRow("three numbers") << u"1,2,3"_s << QRect();
    QTest::newRow("not a number") << u"1,2,x,4"_s << QRect();
}

void TestFrameGeometry::parseGeometry()
{
    QFETCH(QString, text);
    QFETCH(QRect, expected);
    QCOMPARE(flashjob::parseGeometry(text), expected);
}

void TestFrameGeometry::formattedFrameReadsBack_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::newRow("on the first screen") << QRect(0, 0, 768, 556);
    // A screen to the left of the first has negative x, so the minus sign must survive both
    // conversions.
    QTest::newRow("left of the first screen") << QRect(-1280, 24, 640, 480);
    QTest::newRow("large") << QRect(100000, 200000, 7680, 4320);
}

void TestFrameGeometry::formattedFrameReadsBack()
{
    QFETCH(QRect, frame);
    QCOMPARE(flashjob::parseGeometry(flashjob::formatGeometry(frame)), frame);
}

QTEST_GUILESS_MAIN(TestFrameGeometry)
#include "test_framegeometry.moc"
