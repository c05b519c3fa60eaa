#include "toolparams.h"

#include <QTest>

class TestToolParams : public QObject
{
    Q_OBJECT
private slots:
    void composesLine_data();
    void composesLine();
};

void TestToolParams::composesLine_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("line");
    QTest::newRow("example") << "C:\\fw\\app.bin" << "COM4" << "-v -w \"C:\\fw\\app.bin\" -i rts,-rts COM4";
}

void TestToolParams::composesLine()
{
    QFETCH(QString, path);
    QFETCH(QString, port);
    QFETCH(QString, line);
    QCOMPARE(flashjob::composeToolParams(path, port), line);
}

QTEST_GUILESS_MAIN(TestToolParams)
#include "test_toolparams.moc"
