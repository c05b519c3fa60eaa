/*
 * Checks the facts read out of a flashing tool's output: the chip, the image and flash sizes, how
 * far writing got and how it ended. One test runs recorded transcripts through the reader, with
 * both terminal and plain line endings; the other feeds it single flash size lines to cover the
 * units. Facts that the output does not give are optional values without content, and the helpers
 * and tests turn these into an empty text or -1 so that they fit in data columns.
 */
#include "toolfacts.h"
#include "transcript.h"

#include <QTest>

namespace {

runlog::ToolFacts readFacts(const QString &output)
{
    return runlog::readToolFacts(output.toStdString());
}

// An absent fact and one that is present but empty look the same after this, so these comparisons
// cannot tell them apart.
QString text(const std::optional<std::string> &fact)
{
    return QString::fromStdString(fact.value_or(std::string()));
}

} // namespace

class TestRunFacts : public QObject
{
    Q_OBJECT
private slots:
    void factsFromTranscript_data();
    void factsFromTranscript();
    void flashSizeUnits_data();
    void flashSizeUnits();
};

void TestRunFacts::factsFromTranscript_data()
{
    // Absent facts: an empty text, -1.
    QTest::addColumn<QString>("transcript");
    QTest::addColumn<QString>("deviceId");
    QTest::addColumn<QString>("deviceName");
    QTest::addColumn<qint64>("imageSize");
    QTest::addColumn<qint64>("flashSize");
    QTest::addColumn<QString>("reachedAddress");
    QTest::addColumn<qint64>("bytesReached");
    QTest::addColumn<double>("percent");
    QTest::addColumn<bool>("verified");
    QTest::addColumn<bool>("done");

    const QString id = QStringLiteral("0x0410");
    const QString name = QStringLiteral("STM32F10xxx Medium-density");
    const qint64 flash = 128 * 1024;
    // The reached address is the end of what was written, counted from 0x08000000: 20000 bytes are
    // 0x4e20, which gives 0x08004e20.
    QTest::newRow("success") << "success" << id << name << 20000LL << flash << "0x08004e20" << 20000LL << 100.0 << true
                             << true;
    QTest::newRow("success, 64 KiB") << "success-64k" << id << name << 65536LL << flash << "0x08010000" << 65536LL
                                     << 100.0 << true << true;
    QTest::newRow("image fills the flash") << "image-fits-exactly" << id << name << 131072LL << flash << "0x08020000"
                                           << 131072LL << 100.0 << true << true;
    // Writing stops at the flash's end, 131072 bytes, one short of the image, and the run still
    // counts as verified, done and 100 percent. These facts alone therefore do not show that the
    // whole image was written; the sizes have to be compared.
    QTest::newRow("image one byte larger than the flash")
        << "image-larger-than-flash" << id << name << 131073LL << flash << "0x08020000" << 131072LL << 100.0 << true
        << true;
    // An image size of 0 is a known fact, unlike -1. The run is done without being verified, so
    // neither flag follows from the other.
    QTest::newRow("empty image: erased, nothing written")
        << "empty-image" << id << name << 0LL << flash << "" << -1LL << -1.0 << false << true;
    // 0x4d00 is 19712, and 19712 of 65536 bytes is 30.078 percent, expected here with two decimals
    // as 30.08. Verified is true although the run broke off, so it does not speak for the whole
    // image.
    QTest::newRow("terminated mid-write") << "terminated-mid-write" << id << name << 65536LL << flash << "0x08004d00"
                                          << 0x4d00LL << 30.08 << true << false;
    QTest::newRow("killed mid-write") << "killed-mid-write" << id << name << 65536LL << flash << "0x08005100"
                                      << 0x5100LL << 31.64 << true << false;
    // The chip had answered, so its id, name and flash size are known, but no address was reached.
    // In the next two rows the chip facts are absent too, and just the image size remains.
    QTest::newRow("erase refused") << "erase-refused" << id << name << 20000LL << flash << "" << -1LL << -1.0 << false
                                   << false;
    QTest::newRow("chip silent") << "chip-silent" << "" << "" << 20000LL << -1LL << "" << -1LL << -1.0 << false
                                 << false;
    QTest::newRow("port missing") << "port-missing" << "" << "" << 20000LL << -1LL << "" << -1LL << -1.0 << false
                                  << false;
    QTest::newRow("usage text for a bad argument") << "port-prompt" << "" << "" << -1LL << -1LL << "" << -1LL << -1.0
                                                   << false << false;
    QTest::newRow("no firmware path") << "firmware-path-empty" << "" << "" << -1LL << -1LL << "" << -1LL << -1.0
                                      << false << false;
}

void TestRunFacts::factsFromTranscript()
{
    QFETCH(QString, transcript);
    QFETCH(QString, deviceId);
    QFETCH(QString, deviceName);
    QFETCH(qint64, imageSize);
    QFETCH(qint64, flashSize);
    QFETCH(QString, reachedAddress);
    QFETCH(qint64, bytesReached);
    QFETCH(double, percent);
    QFETCH(bool, verified);
    QFETCH(bool, done);

    const Transcript run = loadTranscript(transcript);
    // The rows for the usage text and the missing firmware path expect no facts at all, so a
    // transcript that failed to load could pass them unnoticed without this check.
    QVERIFY2(run.loaded, qPrintable(transcript));
    // As a terminal gets it, and as a pipe would, without the terminal's carriage returns.
    QString piped = run.output;
    piped.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString &output : {run.output, piped}) {
        const runlog::ToolFacts facts = readFacts(output);
        QCOMPARE(text(facts.deviceId), deviceId);
        QCOMPARE(text(facts.deviceName), deviceName);
        QCOMPARE(facts.imageSize.value_or(-1), imageSize);
        QCOMPARE(facts.flashSize.value_or(-1), flashSize);
        QCOMPARE(text(facts.reachedAddress), reachedAddress);
        QCOMPARE(facts.bytesReached.value_or(-1), bytesReached);
        QCOMPARE(facts.percent.value_or(-1), percent);
        QCOMPARE(facts.verified, verified);
        QCOMPARE(facts.done, done);
    }
}

void TestRunFacts::flashSizeUnits_data()
{
    // stm32flash 0.7 prints KiB; other versions print larger flashes in MiB and small sizes in bytes.
    QTest::addColumn<QString>("line");
    QTest::addColumn<qint64>("bytes");
    // The size comes from the number after "Up to": 128 times 1024 is 131072. The sector sizes in
    // brackets must not be taken for it.
    QTest::newRow("KiB") << "- Flash      : Up to 128KiB (size first sector: 4x1024)" << 131072LL;
    QTest::newRow("MiB") << "- Flash      : Up to 2MiB (size first sector: 1x16384)" << 2097152LL;
    QTest::newRow("bytes") << "- Flash      : Up to 512b (size first sector: 1x128)" << 512LL;
    // A unit the reader does not know gives no size, rather than a bare 2 that would pass for two
    // bytes.
    QTest::newRow("unknown unit") << "- Flash      : Up to 2GiB" << -1LL;
    // Ten million million times 1048576 is about 1.05e19, above the signed 64-bit limit of about
    // 9.22e18. The fact must be absent, not a wrapped number.
    QTest::newRow("too large for 64 bits") << "- Flash      : Up to 10000000000000MiB" << -1LL;
}

void TestRunFacts::flashSizeUnits()
{
    QFETCH(QString, line);
    QFETCH(qint64, bytes);
    // The line ends as on a terminal, so in the rows without brackets a carriage return follows
    // the unit directly.
    QCOMPARE(readFacts(line + QStringLiteral("\r\n")).flashSize.value_or(-1), bytes);
}

QTEST_GUILESS_MAIN(TestRunFacts)
#include "test_runfacts.moc"
