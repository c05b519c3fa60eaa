#include "consoletitle.h"

#include <QTest>

using console::RunHistory;

Q_DECLARE_METATYPE(std::optional<double>)

namespace {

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
    void title_data();
    void title();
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
    QTest::newRow("running, whole percent") << "/dev/ttyUSB0" << true << std::optional<double>(42.97) << QList<bool>{}
                                            << "/dev/ttyUSB0 \u2013 42%";
    QTest::newRow("written") << "/dev/ttyUSB0" << false << std::optional<double>(100) << QList<bool>{true}
                             << "/dev/ttyUSB0 \u2013 \u2713 written";
    QTest::newRow("failed") << "/dev/ttyACM1" << false << none << QList<bool>{false} << "/dev/ttyACM1 \u2013 \u2717 failed";
    QTest::newRow("several runs, last failed")
        << "/dev/ttyUSB0" << false << none << QList<bool>{true, true, true, true, true, true, true, false}
        << "/dev/ttyUSB0 \u2013 \u2717 failed \u2013 7 written, 1 failed";
    QTest::newRow("next run under way") << "/dev/ttyUSB0" << true << std::optional<double>(5) << QList<bool>{true, false}
                                        << "/dev/ttyUSB0 \u2013 5% \u2013 1 written, 1 failed";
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

QTEST_GUILESS_MAIN(TestConsoleTitle)
#include "test_consoletitle.moc"
