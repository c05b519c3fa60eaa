#include "runhistory.h"

#include <QTest>

using console::RunHistory;

class TestRunHistory : public QObject
{
    Q_OBJECT
private slots:
    void linesAndCount();
    void empty();
    void columnsStayAligned_data();
    void columnsStayAligned();
};

void TestRunHistory::linesAndCount()
{
    RunHistory history;
    history.add({true, QTime(14, 3, 22), 12400});
    history.add({false, QTime(14, 4, 1), 300});
    history.add({true, QTime(9, 0, 5), 75000});
    QCOMPARE(history.lines(), (QStringList{QStringLiteral("1  \u2713 written  14:03:22  12.4 s"),
                                           QStringLiteral("2  \u2717 failed   14:04:01  0.3 s"),
                                           QStringLiteral("3  \u2713 written  09:00:05  1 min 15 s")}));
    QCOMPARE(history.countText(), QStringLiteral("2 written, 1 failed"));
    QVERIFY(history.lastSucceeded());
    history.add({false, QTime(9, 1, 0), 500});
    QVERIFY(!history.lastSucceeded());
    QCOMPARE(history.countText(), QStringLiteral("2 written, 2 failed"));
}

void TestRunHistory::empty()
{
    const RunHistory history;
    QVERIFY(history.lines().isEmpty());
    QVERIFY(!history.lastSucceeded());
    QCOMPARE(history.countText(), QStringLiteral("0 written, 0 failed"));
}

void TestRunHistory::columnsStayAligned_data()
{
    QTest::addColumn<int>("runs");
    QTest::newRow("10") << 10;
    QTest::newRow("100") << 100;
    QTest::newRow("1000") << 1000;
}

// The number, the mark, the time and the duration start at the same place on every line, with
// runs of every kind and numbers of every width among them.
void TestRunHistory::columnsStayAligned()
{
    QFETCH(int, runs);
    RunHistory history;
    for (int run = 0; run < runs; ++run)
        history.add({run % 3 != 0, QTime(0, 0).addSecs(run * 7), 100 + run * 997, run == 4});
    const QStringList lines = history.lines();
    QCOMPARE(lines.size(), runs);
    const qsizetype timeColumn = lines.constFirst().indexOf(u':') - 2;
    QVERIFY(timeColumn > 0);
    for (int index = 0; index < runs; ++index) {
        const QString &line = lines.at(index);
        const QString number = QString::number(index + 1);
        QVERIFY2(line.indexOf(number + QStringLiteral("  ")) + number.size() == QString::number(runs).size(),
                 qPrintable(line));
        QVERIFY2(QTime::fromString(line.mid(timeColumn, 8), QStringLiteral("HH:mm:ss")).isValid(), qPrintable(line));
        QCOMPARE(line.at(timeColumn + 8), u' ');
        QCOMPARE(line.at(timeColumn - 1), u' ');
    }
    // Run 4 lifted read protection: neither written nor failed.
    const int failed = (runs + 2) / 3;
    QCOMPARE(history.countText(), QStringLiteral("%1 written, %2 failed").arg(runs - failed - 1).arg(failed));
}

QTEST_GUILESS_MAIN(TestRunHistory)
#include "test_runhistory.moc"
