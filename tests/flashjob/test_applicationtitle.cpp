/*
 * Checks a table of file names against the title derived from them: the part before the first dot,
 * its first letter kept as it is and the later ones lowered, so QUELL.ART.EXE gives Quell.
 */
#include "applicationtitle.h"

#include <QTest>

class TestApplicationTitle : public QObject
{
    Q_OBJECT
private slots:
    void title_data();
    void title();
};

void TestApplicationTitle::title_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "quellart" << "quellart";
    QTest::newRow("windows executable") << "Quellart.exe" << "Quellart";
    QTest::newRow("upper case, two dots") << "QUELL.ART.EXE" << "Quell";
    QTest::newRow("first letter kept as it is") << "qUELLART" << "quellart";
    // No text precedes the dot, so the title comes out empty.
    QTest::newRow("leading dot") << ".hidden" << "";
    QTest::newRow("empty") << "" << "";
}

void TestApplicationTitle::title()
{
    QFETCH(QString, fileName);
    QFETCH(QString, title);
    QCOMPARE(flashjob::applicationTitle(fileName), title);
}

QTEST_GUILESS_MAIN(TestApplicationTitle)
#include "test_applicationtitle.moc"
