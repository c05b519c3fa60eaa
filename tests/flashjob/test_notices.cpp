/*
 * Compares two notices with their exact wording. The power cycle notice gains a second part when
 * progress is hidden, and the notice about a missing tool changes its first sentence with the
 * number of folders searched. Spacing and line ends count, since whole strings are compared.
 */
#include "notices.h"

#include <QTest>

class TestNotices : public QObject
{
    Q_OBJECT
private slots:
    void powerCycle_data();
    void powerCycle();
    void toolNotFound_data();
    void toolNotFound();
};

void TestNotices::powerCycle_data()
{
    QTest::addColumn<bool>("showProgress");
    QTest::addColumn<QString>("text");
    QTest::newRow("progress shown") << true << "Once the programming is ready, please powercycle the unit";
    // The two parts are parted by a carriage return, not a line feed.
    QTest::newRow("progress hidden") << false
                                     << "Once the programming is ready, please powercycle the unit\rNo info is shown!";
}

void TestNotices::powerCycle()
{
    QFETCH(bool, showProgress);
    QFETCH(QString, text);
    QCOMPARE(flashjob::powerCycleNotice(showProgress), text);
}

void TestNotices::toolNotFound_data()
{
    QTest::addColumn<QStringList>("directories");
    QTest::addColumn<QString>("text");
    // Starts with two line feeds, so one blank line separates it from whatever comes before, be it
    // the last folder or the sentence itself.
    const QString install = QStringLiteral("\n\nInstall it with:\nsudo apt install stm32flash");
    // Folders appear one to a line in the order given, with no line feed after the last.
    QTest::newRow("two folders") << QStringList{"/home/u/fw", "/opt/quellart"}
                                 << "stm32flash could not be started: it was not found on PATH, nor in:\n/home/u/fw\n"
                                    "/opt/quellart" + install;
    QTest::newRow("one folder") << QStringList{"/opt/quellart"}
                                << "stm32flash could not be started: it was not found on PATH, nor in:\n/opt/quellart"
                                       + install;
    // With nothing to list, the words ", nor in:" must go too and the sentence ends in a full
    // stop.
    QTest::newRow("no folder") << QStringList{} << "stm32flash could not be started: it was not found on PATH." + install;
}

void TestNotices::toolNotFound()
{
    QFETCH(QStringList, directories);
    QFETCH(QString, text);
    QCOMPARE(flashjob::toolNotFoundNotice(QStringLiteral("stm32flash"), directories), text);
}

QTEST_GUILESS_MAIN(TestNotices)
#include "test_notices.moc"
