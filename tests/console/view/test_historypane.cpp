#include "designfont.h"
#include "fixedfont.h"
#include "historypane.h"
#include "runhistorymodel.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

class TestHistoryPane : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void scrollsPastItsFewRows_data();
    void scrollsPastItsFewRows();
};

void TestHistoryPane::initTestCase()
{
    // The console's program does the same before its window is made.
    useDesignFontThroughout();
}

void TestHistoryPane::scrollsPastItsFewRows_data()
{
    QTest::addColumn<int>("runs");
    QTest::addColumn<QString>("totals");
    // Every fourth run fails, and the run after it writes the same board.
    QTest::newRow("10") << 10 << u"8 boards written \u00b7 10 runs, 2 failed"_s;
    QTest::newRow("100") << 100 << u"75 boards written, 1 not yet (run 100) \u00b7 100 runs, 25 failed"_s;
    QTest::newRow("1000") << 1000 << u"750 boards written, 1 not yet (run 1000) \u00b7 1000 runs, 250 failed"_s;
}

// Run after run, the history keeps its height once it shows its few rows; the latest run shows,
// every cell fits its column whole, and the totals count every run.
void TestHistoryPane::scrollsPastItsFewRows()
{
    QFETCH(int, runs);
    QFETCH(QString, totals);

    console::RunHistoryModel model;
    QWidget console;
    auto *pane = new HistoryPane(&model, consoleFixedFont(), &console);
    (new QVBoxLayout(&console))->addWidget(pane);
    console.resize(760, 520);
    console.show();
    QVERIFY(QTest::qWaitForWindowExposed(&console));
    QVERIFY(!pane->isVisible());
    auto *history = pane->findChild<QTableView *>(u"history"_s);
    auto *totalsLine = pane->findChild<QLabel *>(u"totals"_s);
    int heightAfterThirdRun = 0;
    for (int run = 1; run <= runs; ++run) {
        model.add({run % 4 != 0, QTime(8, 0).addSecs(run), 1000, false});
        QVERIFY(pane->isVisible());
        QCOMPARE(totalsLine->isVisible(), run > 1);
        if (run == 3)
            heightAfterThirdRun = history->height();
    }
    QCOMPARE(history->height(), heightAfterThirdRun);
    QApplication::processEvents();
    QCOMPARE(model.rowCount(), runs);
    QVERIFY(history->viewport()->rect().contains(history->visualRect(model.index(runs - 1, 0))));

    // A cell's text and the margins the view draws it within.
    const int margins = 2 * (history->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, history) + 1);
    const QFontMetrics metrics(history->font());
    const int lastColumn = model.columnCount() - 1;
    for (int row = 0; row < runs; ++row) {
        QCOMPARE(model.index(row, 0).data().toString(), QString::number(row + 1));
        // Numbers end at the column's right edge, so that 9 and 10 line up on their last digit.
        QVERIFY(model.index(row, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
        for (int column = 0; column <= lastColumn; ++column) {
            const QString text = model.index(row, column).data().toString();
            const int room = column < lastColumn ? history->columnWidth(column)
                                                 : history->viewport()->width() - history->columnViewportPosition(column);
            QVERIFY2(metrics.horizontalAdvance(text) + margins <= room,
                     qPrintable(u"run %1, column %2: \"%3\" in %4 px"_s.arg(row + 1).arg(column).arg(text).arg(room)));
        }
    }
    QCOMPARE(totalsLine->text(), totals);
}

QTEST_MAIN(TestHistoryPane)
#include "test_historypane.moc"
