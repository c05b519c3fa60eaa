/*
 * Checks the title consoleTitle() builds from the port, the state of the current run and the
 * history of the ended ones. Rows list the outcomes of past runs, and history() turns them into a
 * RunHistory. The expected texts rest on initTestCase(), which QTest calls before the tests, to
 * install the translations with their plural forms.
 */
#include "consoletitle.h"
#include "translations.h"

#include <QTest>

using console::RunHistory;

Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// The list is in the order of the runs, so its last entry is the outcome the title shows when none
// is running.
RunHistory history(const QList<bool> &outcomes)
{
    RunHistory runs;
    for (const bool succeeded : outcomes)
        runs.add({succeeded, QTime(12, 0), 1000});
    return runs;
}

} // namespace

class TestConsoleTitle : public QObject
{
    Q_OBJECT
private slots:
    // The texts in the language of the locale the tests run in, C: English with its plural forms.
    void initTestCase() { installBuiltTranslations(QLocale::system()); }
    void title_data();
    void title();
    void afterReadProtectionIsLifted();
};

void TestConsoleTitle::title_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("running");
    QTest::addColumn<std::optional<double>>("percent");
    QTest::addColumn<QList<bool>>("endedRuns");
    QTest::addColumn<QString>("expected");

    const std::optional<double> none;
    QTest::newRow("starting") << "/dev/ttyUSB0" << true << none << QList<bool>{} << "/dev/ttyUSB0 \u2013 starting";
    // The percentage is cut, not rounded: 42.97 shows as 42%.
    QTest::newRow("running, whole percent") << "/dev/ttyUSB0" << true << std::optional<double>(42.97) << QList<bool>{}
                                            << "/dev/ttyUSB0 \u2013 42%";
    // An ended run shows its outcome in place of the percentage, and a single run gets no tally.
    QTest::newRow("written") << "/dev/ttyUSB0" << false << std::optional<double>(100) << QList<bool>{true}
                             << "/dev/ttyUSB0 \u2013 \u2713 written";
    QTest::newRow("failed") << "/dev/ttyACM1" << false << none << QList<bool>{false} << "/dev/ttyACM1 \u2013 \u2717 failed";
    // Seven successes and a failure: 7 boards are written, and the board of the eighth run still
    // waits, hence "1 not yet (run 8)".
    QTest::newRow("several runs, last failed")
        << "/dev/ttyUSB0" << false << none << QList<bool>{true, true, true, true, true, true, true, false}
        << "/dev/ttyUSB0 \u2013 \u2717 failed \u2013 7 boards written, 1 not yet (run 8) \u00b7 8 runs, 1 failed";
    QTest::newRow("next run under way") << "/dev/ttyUSB0" << true << std::optional<double>(5) << QList<bool>{true, false}
                                        << "/dev/ttyUSB0 \u2013 5% \u2013 1 board written, 1 not yet (run 2) \u00b7 2 "
                                           "runs, 1 failed";
    // Without a port the program's name takes its place.
    QTest::newRow("no port") << "" << true << none << QList<bool>{} << "stm32flash \u2013 starting";
}

void TestConsoleTitle::title()
{
    QFETCH(QString, port);
    QFETCH(bool, running);
    QFETCH(std::optional<double>, percent);
    QFETCH(QList<bool>, endedRuns);
    QFETCH(QString, expected);
    QCOMPARE(console::consoleTitle(port, running, percent, history(endedRuns)), expected);
}

// The title says what the last run did, not a write it did not make.
void TestConsoleTitle::afterReadProtectionIsLifted()
{
    RunHistory runs;
    runs.add({false, QTime(12, 0), 1000});
    // The fourth value marks a run that lifted read protection. It succeeded, so 1 of 2 runs
    // failed, but the boards stay at 0 written and 1 not yet.
    runs.add({true, QTime(12, 1), 1000, true});
    QCOMPARE(console::consoleTitle(QStringLiteral("/dev/ttyUSB0"), false, 100.0, runs),
             QStringLiteral("/dev/ttyUSB0 \u2013 \u2713 read protection removed \u2013 0 boards written, 1 not yet "
                            "(run 2) \u00b7 2 runs, 1 failed"));
}

QTEST_GUILESS_MAIN(TestConsoleTitle)
#include "test_consoletitle.moc"
