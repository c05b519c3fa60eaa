#include "runhistory.h"
#include "runhistorymodel.h"
#include "translations.h"

#include <QSignalSpy>
#include <QTest>

using console::RunHistory;

class TestRunHistory : public QObject
{
    Q_OBJECT
private slots:
    // The texts in the language of the locale the tests run in, C: English with its plural forms.
    void initTestCase() { installBuiltTranslations(QLocale::system()); }
    void linesAndCount();
    void empty();
    void boardsAcrossRetriesAndRecovery_data();
    void boardsAcrossRetriesAndRecovery();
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
    // The failed run's board was written by the run after it.
    QCOMPARE(history.countText(), QStringLiteral("2 boards written \u00b7 3 runs, 1 failed"));
    QVERIFY(history.lastSucceeded());
    history.add({false, QTime(9, 1, 0), 500});
    QVERIFY(!history.lastSucceeded());
    QCOMPARE(history.countText(), QStringLiteral("2 boards written, 1 not yet (run 4) \u00b7 4 runs, 2 failed"));
}

void TestRunHistory::empty()
{
    const RunHistory history;
    QCOMPARE(history.size(), 0);
    QVERIFY(!history.lastSucceeded());
    QCOMPARE(history.countText(), QStringLiteral("0 boards written"));
}

void TestRunHistory::boardsAcrossRetriesAndRecovery_data()
{
    // Each step: "w" a write that succeeded, "f" one that failed, "r" read protection lifted, "n" the
    // window learns that another board is on the port.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("notWritten");
    QTest::addColumn<QString>("count");
    QTest::newRow("read-protected board recovered and written")
        << "frw" << 1 << 0 << "1 board written \u00b7 3 runs, 1 failed";
    QTest::newRow("read protection lifted, not written yet")
        << "fr" << 0 << 1 << "0 boards written, 1 not yet (run 2) \u00b7 2 runs, 1 failed";
    QTest::newRow("a failed board set aside for the next one")
        << "wfwfnw" << 3 << 1 << "3 boards written, 1 not yet (run 4) \u00b7 5 runs, 2 failed";
    QTest::newRow("boards written one after the other") << "www" << 3 << 0 << "3 boards written";
    QTest::newRow("many set aside: the latest named")
        << "fnfnfnfnw" << 1 << 4 << "1 board written, 4 not yet (runs \u2026, 2, 3, 4) \u00b7 5 runs, 4 failed";
}

// A board is the same board until a run writes it or another is there: the counts say how many
// boards are written and how many are not, and name the runs of those not yet written.
void TestRunHistory::boardsAcrossRetriesAndRecovery()
{
    QFETCH(QString, steps);
    QFETCH(int, written);
    QFETCH(int, notWritten);
    QFETCH(QString, count);
    RunHistory history;
    for (const QChar step : steps) {
        if (step == u'n')
            history.boardChanged();
        else
            history.add({step != u'f', QTime(12, 0), 1000, step == u'r'});
    }
    QCOMPARE(history.boardsWritten(), written);
    QCOMPARE(history.boardsNotWritten(), notWritten);
    QCOMPARE(history.countText(), count);
}

void TestRunHistory::everyRunHasItsCells_data()
{
    QTest::addColumn<int>("runs");
    QTest::addColumn<QString>("count");
    // In threes, a failure written by the run after it, then a board written at once; the fifth run
    // lifts read protection on the board of the fourth, which the sixth writes; the last run fails.
    QTest::newRow("10") << 10 << "5 boards written, 1 not yet (run 10) \u00b7 10 runs, 4 failed";
    QTest::newRow("100") << 100 << "65 boards written, 1 not yet (run 100) \u00b7 100 runs, 34 failed";
    QTest::newRow("1000") << 1000 << "665 boards written, 1 not yet (run 1000) \u00b7 1000 runs, 334 failed";
}

// Each run's cells, with runs of every kind and numbers of every width among them, in a model that
// tells its view of each run as the one row inserted, never as a new table.
void TestRunHistory::everyRunHasItsCells()
{
    QFETCH(int, runs);
    QFETCH(QString, count);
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
    QCOMPARE(model.history().countText(), count);
}

QTEST_GUILESS_MAIN(TestRunHistory)
#include "test_runhistory.moc"
