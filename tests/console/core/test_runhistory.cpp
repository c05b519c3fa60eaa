#include "runhistory.h"
#include "runhistorymodel.h"

#include <QSignalSpy>
#include <QTest>

using console::RunHistory;

class TestRunHistory : public QObject
{
    Q_OBJECT
private slots:
    void linesAndCount();
    void empty();
    void everyRunHasItsCells_data();
    void everyRunHasItsCells();
};

void TestRunHistory::linesAndCount()
{
    RunHistory history;
    history.add({true, QTime(14, 3, 22), 12400});
    history.add({false, QTime(14, 4, 1), 300});
    history.add({true, QTime(9, 0, 5), 75000});
    const QList<QStringList> expected{{"1", "\u2713 written", "14:03:22", "12.4 s"},
                                      {"2", "\u2717 failed", "14:04:01", "0.3 s"},
                                      {"3", "\u2713 written", "09:00:05", "1 min 15 s"}};
    QCOMPARE(history.size(), int(expected.size()));
    for (int run = 0; run < history.size(); ++run) {
        QStringList cells;
        for (int column = 0; column < RunHistory::ColumnCount; ++column)
            cells << history.cell(run, RunHistory::Column(column));
        QCOMPARE(cells, expected.at(run));
    }
    QCOMPARE(history.countText(), QStringLiteral("2 written, 1 failed"));
    QVERIFY(history.lastSucceeded());
    history.add({false, QTime(9, 1, 0), 500});
    QVERIFY(!history.lastSucceeded());
    QCOMPARE(history.countText(), QStringLiteral("2 written, 2 failed"));
}

void TestRunHistory::empty()
{
    const RunHistory history;
    QCOMPARE(history.size(), 0);
    QVERIFY(!history.lastSucceeded());
    QCOMPARE(history.countText(), QStringLiteral("0 written, 0 failed"));
}

void TestRunHistory::everyRunHasItsCells_data()
{
    QTest::addColumn<int>("runs");
    QTest::newRow("10") << 10;
    QTest::newRow("100") << 100;
    QTest::newRow("1000") << 1000;
}

// Each run's cells, with runs of every kind and numbers of every width among them, in a model that
// tells its view of each run as the one row inserted, never as a new table.
void TestRunHistory::everyRunHasItsCells()
{
    QFETCH(int, runs);
    console::RunHistoryModel model;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &QAbstractItemModel::layoutChanged);
    for (int run = 0; run < runs; ++run) {
        model.add({run % 3 != 0, QTime(0, 0).addSecs(run * 7), 100 + run * 997, run == 4});
        QCOMPARE(inserted.count(), run + 1);
        QCOMPARE(inserted.constLast().at(1).toInt(), run);
        QCOMPARE(inserted.constLast().at(2).toInt(), run);
    }
    QCOMPARE(reset.count(), 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(model.rowCount(), runs);
    QCOMPARE(model.columnCount(), int(RunHistory::ColumnCount));
    for (int run = 0; run < runs; ++run) {
        const auto cell = [&](RunHistory::Column column) { return model.index(run, column).data().toString(); };
        QCOMPARE(cell(RunHistory::Number), QString::number(run + 1));
        const QString expectedMark = run == 4       ? QStringLiteral("\u2713 read protection removed")
                                     : run % 3 != 0 ? QStringLiteral("\u2713 written")
                                                    : QStringLiteral("\u2717 failed");
        QCOMPARE(cell(RunHistory::Outcome), expectedMark);
        QCOMPARE(cell(RunHistory::EndedAt), QTime(0, 0).addSecs(run * 7).toString(QStringLiteral("HH:mm:ss")));
        QVERIFY(!cell(RunHistory::Duration).isEmpty());
    }
    QVERIFY(!model.index(runs, 0).isValid());
    // Run 4 lifted read protection: neither written nor failed.
    const int failed = (runs + 2) / 3;
    QCOMPARE(model.history().countText(), QStringLiteral("%1 written, %2 failed").arg(runs - failed - 1).arg(failed));
}

QTEST_GUILESS_MAIN(TestRunHistory)
#include "test_runhistory.moc"
