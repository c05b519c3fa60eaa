#include "timeleft.h"

#include <QList>
#include <QPair>
#include <QTest>

#include <cmath>

using Samples = QList<QPair<qint64, double>>; // (elapsed ms, percent)

namespace {

// A write from startMs taking durationMs, reported every reportMs and ending with 100 %; with
// burstMs, the reports are seen in bunches at multiples of it, as from a busy machine.
// Percentages as the tool prints them, to two decimals.
Samples steadyWrite(qint64 startMs, qint64 durationMs, qint64 reportMs, qint64 burstMs = 1)
{
    Samples samples;
    for (qint64 t = reportMs; t < durationMs + reportMs; t += reportMs) {
        const qint64 done = std::min(t, durationMs);
        const qint64 seen = (startMs + done + burstMs - 1) / burstMs * burstMs;
        samples << qMakePair(seen, std::round(10000.0 * done / durationMs) / 100);
    }
    return samples;
}

} // namespace

class TestTimeLeft : public QObject
{
    Q_OBJECT
private slots:
    void followsTheWrite_data();
    void followsTheWrite();
    void noEstimateBeforeASecondOfProgress();
    void countsDownBetweenReportsAndStopsAtZero();
    void lowerPercentageStartsOver();
};

void TestTimeLeft::followsTheWrite_data()
{
    QTest::addColumn<Samples>("samples");
    QTest::addColumn<qint64>("finishMs");   // when the write truly ends
    QTest::addColumn<qint64>("settledMs");  // from here on the estimate must be close
    QTest::addColumn<double>("tolerance");  // of the true time left, plus half a second

    // 64 KiB at 57600 baud: about 24 s, a report every 256 bytes (94 ms); erase and connection take
    // the first 1.5 s, in which no percentage comes.
    QTest::newRow("steady") << steadyWrite(1500, 24000, 94) << 25500LL << 4500LL << 0.10;
    QTest::newRow("reports seen in bunches twice a second") << steadyWrite(1500, 24000, 94, 500) << 25500LL << 4500LL
                                                            << 0.15;
    QTest::newRow("fast chip, 3 s in all") << steadyWrite(200, 2800, 20) << 3000LL << 1500LL << 0.20;
    Samples slowing = steadyWrite(1500, 10000, 94); // half the image in 10 s, then half speed
    for (auto &sample : slowing)
        sample.second /= 2;
    for (const auto &sample : steadyWrite(11500, 20000, 94))
        slowing << qMakePair(sample.first, 50 + sample.second / 2);
    QTest::newRow("rate halves half-way") << slowing << 31500LL << 18000LL << 0.15;
}

void TestTimeLeft::followsTheWrite()
{
    QFETCH(Samples, samples);
    QFETCH(qint64, finishMs);
    QFETCH(qint64, settledMs);
    QFETCH(double, tolerance);

    console::TimeLeft estimate;
    std::optional<qint64> previous;
    for (const auto &[ms, percent] : samples) {
        estimate.addSample(ms, percent);
        const std::optional<qint64> left = estimate.remainingMs(ms);
        if (ms >= settledMs) {
            QVERIFY2(left, qPrintable(QStringLiteral("no estimate at %1 ms").arg(ms)));
            const qint64 truth = finishMs - ms;
            QVERIFY2(std::abs(*left - truth) <= tolerance * truth + 500,
                     qPrintable(QStringLiteral("at %1 ms: %2 ms left, truly %3").arg(ms).arg(*left).arg(truth)));
            // From one report to the next the shown time moves by little more than the time between them.
            QVERIFY2(!previous || std::abs(*left - *previous) <= 1000,
                     qPrintable(QStringLiteral("at %1 ms: %2 ms after %3").arg(ms).arg(*left).arg(*previous)));
        }
        if (left) {
            QVERIFY(*left >= 0);
            QVERIFY(*estimate.percentPerSecond() > 0);
        }
        previous = left;
    }
    QCOMPARE(estimate.remainingMs(samples.constLast().first).value_or(-1), 0);
}

void TestTimeLeft::noEstimateBeforeASecondOfProgress()
{
    console::TimeLeft estimate;
    QVERIFY(!estimate.remainingMs(0));
    estimate.addSample(2000, 1);
    estimate.addSample(2900, 10);
    QVERIFY(!estimate.remainingMs(2900));
    QVERIFY(!estimate.percentPerSecond());
    estimate.addSample(3000, 11);
    QVERIFY(estimate.remainingMs(3000));
    QCOMPARE(estimate.percentPerSecond().value_or(-1), 10.0);
    QCOMPARE(estimate.remainingMs(3000).value_or(-1), 8900);
}

void TestTimeLeft::countsDownBetweenReportsAndStopsAtZero()
{
    console::TimeLeft estimate;
    estimate.addSample(0, 0);
    estimate.addSample(5000, 50); // 10 % a second: 5 s left
    QCOMPARE(estimate.remainingMs(5000).value_or(-1), 5000);
    QCOMPARE(estimate.remainingMs(6500).value_or(-1), 3500);
    // The tool stalls: the estimate does not go below zero.
    QCOMPARE(estimate.remainingMs(60000).value_or(-1), 0);
}

void TestTimeLeft::lowerPercentageStartsOver()
{
    console::TimeLeft estimate;
    estimate.addSample(0, 0);
    estimate.addSample(5000, 100);
    QCOMPARE(estimate.remainingMs(5000).value_or(-1), 0);
    estimate.addSample(6000, 0); // the next run
    QVERIFY(!estimate.remainingMs(6000));
    estimate.addSample(8000, 10);
    QCOMPARE(estimate.remainingMs(8000).value_or(-1), 18000);
}

QTEST_GUILESS_MAIN(TestTimeLeft)
#include "test_timeleft.moc"
