#include "runhistory.h"

#include <QTest>

using console::RunHistory;

class TestRunHistory : public QObject
{
    Q_OBJECT
private slots:
    void linesAndCount();
    void empty();
};

void TestRunHistory::linesAndCount()
{
    RunHistory history;
    history.add({true, QTime(14, 3, 22), 12400});
    history.add({false, QTime(14, 4, 1), 300});
    history.add({true, QTime(9, 0, 5), 75000});
    QCOMPARE(history.lines(), (QStringList{QStringLiteral("1  \u2713 written  14:03:22  12.4 s"),
                                           QStringLiteral("2  \u2717 failed  14:04:01  0.3 s"),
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

QTEST_GUILESS_MAIN(TestRunHistory)
#include "test_runhistory.moc"
