/*
 * Checks the short texts shown beside a run: the line of facts once it has ended, the time it
 * took, and the speed and time left while it writes. The tests are tables of inputs and exact
 * texts, so rounding, units and blanks are all part of what is compared. The facts come from
 * loaded transcripts, whose run.end is filled in without a call to judge(); the times are made up
 * by the rows. One test switches the language and has to switch it back.
 */
#include "factsline.h"
#include "timeleft.h"
#include "transcript.h"
#include "translations.h"

#include <QTest>

// Makes the optional types usable as columns, so a row can say that a value is not known.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<qint64>)

class TestFactsLine : public QObject
{
    Q_OBJECT
private slots:
    void factsLine_data();
    void factsLine();
    void sentencesJoinAsTheLanguageWritesThem_data();
    void sentencesJoinAsTheLanguageWritesThem();
    void duration_data();
    void duration();
    void timeLeft_data();
    void timeLeft();
};

void TestFactsLine::factsLine_data()
{
    QTest::addColumn<QString>("transcript");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<QString>("expected");

    const QString chip = QStringLiteral("Chip STM32F10xxx Medium-density, device ID 0x0410. ");
    // 20000 bytes in 3.4 s are 5882 B/s, or 5.7 KiB/s after division by 1024.
    QTest::newRow("success") << "success" << false << 3400LL
                             << chip + "20000 bytes written and verified in 3.4 s, 5.7 KiB/s.";
    // 65536 bytes in 65 s are 1008 B/s, still under 1024, so the unit stays at bytes.
    QTest::newRow("success, 64 KiB over a minute") << "success-64k" << false << 65000LL
                                                   << chip + "65536 bytes written and verified in 1 min 05 s, 1008 B/s.";
    // 0x20000 is 131072, one byte short of the image, though the percentage rounds to 100.00.
    QTest::newRow("image larger than the flash: what was written of it")
        << "image-larger-than-flash" << true << 25000LL
        << chip + "Stopped at address 0x08020000 (100.00%) after 25.0 s: 131072 of 131073 bytes written and verified.";
    // 0x4d00 is 19712, and 19712 of 65536 bytes is 30.08 %.
    QTest::newRow("terminated mid-write") << "terminated-mid-write" << true << 2000LL
                                          << chip + "Stopped at address 0x08004d00 (30.08%) after 2.0 s: 19712 of "
                                                    "65536 bytes written and verified.";
    QTest::newRow("erase refused: chip known, nothing written")
        << "erase-refused" << true << 700LL << chip + "Stopped after 0.7 s, before any write was reported.";
    QTest::newRow("chip silent: no chip named") << "chip-silent" << true << 1200LL
                                                << "Stopped after 1.2 s, before any write was reported.";
    QTest::newRow("empty image") << "empty-image" << false << 300LL << chip + "0 bytes written in 0.3 s.";
    // The failed flag comes from the caller and not from the transcript. With it false and no
    // finished write, the line says Ended and claims no success.
    QTest::newRow("exit status 0 without a finished write") << "port-missing" << false << 100LL << "Ended after 0.1 s.";
}

void TestFactsLine::factsLine()
{
    QFETCH(QString, transcript);
    QFETCH(bool, failed);
    QFETCH(qint64, elapsedMs);
    QFETCH(QString, expected);
    const Transcript run = loadTranscript(transcript);
    QVERIFY2(run.loaded, qPrintable(transcript));
    QCOMPARE(console::factsLine(run.end.facts, failed, elapsedMs), expected);
}

void TestFactsLine::sentencesJoinAsTheLanguageWritesThem_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("joint");
    QTest::newRow("English: a blank after the stop") << "C" << ". ";
    QTest::newRow("German: a blank after the stop") << "de" << ". ";
    QTest::newRow("Chinese: nothing after the full-width stop") << "zh_CN" << "。";
}

// The chip's sentence, then the outcome's: the line reads as the language writes, never with a blank
// after a Chinese full stop.
void TestFactsLine::sentencesJoinAsTheLanguageWritesThem()
{
    QFETCH(QString, locale);
    QFETCH(QString, joint);
    const Transcript run = loadTranscript(QStringLiteral("success"));
    QVERIFY(run.loaded);
    // Installed only for the one call and withdrawn before the checks, since a failed check
    // returns at once and would leave the language to the tests that follow.
    installBuiltTranslations(QLocale(locale));
    const QString line = console::factsLine(run.end.facts, false, 3400);
    withdrawTranslations();
    QVERIFY2(line.contains(QStringLiteral("0x0410") + joint), qPrintable(line));
    QVERIFY2(!line.contains(QStringLiteral("。 ")), qPrintable(line));
    QVERIFY2(!line.endsWith(u' '), qPrintable(line));
}

void TestFactsLine::duration_data()
{
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<QString>("expected");
    // Below a minute a tenth of a second is shown; from 60000 ms on, whole seconds with two
    // digits. 125600 ms round to 126 s, hence 2 min 06 s.
    QTest::newRow("zero") << 0LL << "0.0 s";
    QTest::newRow("just under a minute") << 59949LL << "59.9 s";
    QTest::newRow("a minute") << 60000LL << "1 min 00 s";
    QTest::newRow("rounds to the second") << 125600LL << "2 min 06 s";
}

void TestFactsLine::duration()
{
    QFETCH(qint64, elapsedMs);
    QFETCH(QString, expected);
    QCOMPARE(console::durationText(elapsedMs), expected);
}

void TestFactsLine::timeLeft_data()
{
    using Rate = std::optional<double>;
    using Bytes = std::optional<qint64>;
    QTest::addColumn<Rate>("percentPerSecond");
    QTest::addColumn<Bytes>("imageSize");
    QTest::addColumn<Bytes>("remainingMs");
    QTest::addColumn<QString>("expected");
    // 4 % of 65536 bytes are 2621 B/s, or 2.6 KiB/s. The time left is rounded up, 12.3 s to 13 s.
    QTest::newRow("64 KiB at 57600 baud") << Rate(4.0) << Bytes(65536) << Bytes(12300) << "2.6 KiB/s, 13 s left";
    QTest::newRow("slow") << Rate(1.0) << Bytes(20000) << Bytes(61000) << "200 B/s, 1 min 01 s left";
    // Without the image's size a percentage cannot be turned into bytes, so the rate is shown in
    // percent.
    QTest::newRow("size not printed") << Rate(2.4) << Bytes() << Bytes(1000) << "2.40 %/s, 1 s left";
    QTest::newRow("done") << Rate(4.0) << Bytes(65536) << Bytes(0) << "2.6 KiB/s, 0 s left";
    // Without a rate, or with a rate of zero, no time can be foretold and the line is empty. A
    // remaining time of 0, as in the row above, is a known value and is shown.
    QTest::newRow("not settled") << Rate() << Bytes(65536) << Bytes() << "";
    QTest::newRow("stalled") << Rate(0.0) << Bytes(65536) << Bytes() << "";
}

void TestFactsLine::timeLeft()
{
    QFETCH(std::optional<double>, percentPerSecond);
    QFETCH(std::optional<qint64>, imageSize);
    QFETCH(std::optional<qint64>, remainingMs);
    QFETCH(QString, expected);
    QCOMPARE(console::timeLeftLine(percentPerSecond, imageSize, remainingMs), expected);
}

// No test here needs a window, so a QCoreApplication will do.
QTEST_GUILESS_MAIN(TestFactsLine)
#include "test_factsline.moc"
