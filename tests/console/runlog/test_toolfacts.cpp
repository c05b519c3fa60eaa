/*
 * Tests what is read from the recorded output of stm32flash runs and how each run is judged from
 * it. A transcript is loaded, its output is turned into facts, and the facts, the run's arguments
 * and the way it ended give the result. A second test feeds the same output piece by piece to the
 * reader the relay uses, and expects the same facts as from the whole.
 */
#include "judgement.h"
#include "toolfacts.h"
#include "transcript.h"

#include <QTest>

class TestToolFacts : public QObject
{
    Q_OBJECT
private slots:
    void judgesARunAndFindsItsFirstError_data();
    void judgesARunAndFindsItsFirstError();
    void readsTheSameInPiecesOfAnySize_data();
    void readsTheSameInPiecesOfAnySize();
};

void TestToolFacts::judgesARunAndFindsItsFirstError_data()
{
    QTest::addColumn<QString>("transcript");
    // Passed in by the table, since how a process ended does not tell who asked for it.
    QTest::addColumn<bool>("stopAsked");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("firstError");

    QTest::newRow("success") << "success" << false << "written" << "";
    QTest::newRow("success, not verified") << "success-unverified" << false << "written, not verified" << "";
    QTest::newRow("chip silent") << "chip-silent" << false << "failed" << "Failed to init device, timeout.";
    // The refused command itself is the first error, not a later line that follows from it.
    QTest::newRow("erase refused") << "erase-refused" << false << "failed" << "Got NACK from device on command 0x43";
    QTest::newRow("port busy") << "port-busy" << false << "failed"
                               << "Error: /dev/ttyQuellartCapture is already open";
    QTest::newRow("firmware missing: the file's line, not the parser's")
        << "firmware-missing" << false << "failed" << "/tmp/quellart-transcripts/missing.bin: No such file or directory";
    QTest::newRow("lost mid-write") << "no-answer-mid-write" << false << "failed"
                                    << "Unexpected reply from device on command 0x31";
    // The tool's closing word alone does not make a run written. No line of this output counts as
    // an error either, so a failed run can have an empty first error.
    QTest::newRow("empty image: Done., but nothing written") << "empty-image" << false << "failed" << "";
    QTest::newRow("image larger than the flash, written in part") << "image-larger-than-flash" << false << "failed"
                                                                  << "";
    // This row and the next both end in the middle of a write; the one with a stop asked for is
    // stopped, the other failed.
    QTest::newRow("terminated mid-write by the console") << "terminated-mid-write" << true << "stopped" << "";
    QTest::newRow("killed mid-write by someone else") << "killed-mid-write" << false << "failed" << "";
    QTest::newRow("read protection lifted") << "read-protection-removed" << false << "read protection removed" << "";
    QTest::newRow("usage text for a bad argument") << "port-prompt" << false << "failed"
                                                   << "ERROR: Invalid parameter specified";
}

void TestToolFacts::judgesARunAndFindsItsFirstError()
{
    QFETCH(QString, transcript);
    QFETCH(bool, stopAsked);
    QFETCH(QString, result);
    QFETCH(QString, firstError);
    const Transcript run = loadTranscript(transcript);
    QVERIFY2(run.loaded, qPrintable(transcript));
    const runlog::ToolFacts facts = runlog::readToolFacts(run.output.toStdString());
    // -k is stm32flash's option for lifting the read protection. A run with it is not meant to
    // write an image, so the judgement has to know of it to tell success from failure.
    const runlog::Judgement judgement = runlog::judgeRun(
        facts, run.arguments.contains(QStringLiteral("-k")), {run.end.crashed, run.end.exitStatus(), stopAsked});
    // Compared as words, so that a failing row shows the result in readable form and the wording
    // is tested too.
    QCOMPARE(QString::fromLatin1(runlog::resultWords(judgement.result)), result);
    // The first error belongs to the facts and is found without regard to the judgement.
    QCOMPARE(QString::fromStdString(facts.firstError), firstError);
}

void TestToolFacts::readsTheSameInPiecesOfAnySize_data()
{
    QTest::addColumn<QString>("transcript");
    QTest::addColumn<int>("piece");
    // Five transcripts in four sizes give 20 rows. Size 1 cuts every "\r\n" in two, 2 and 7 move
    // the cuts about within the lines, and 4096 takes long stretches at once.
    for (const char *name : {"success", "chip-silent", "terminated-mid-write", "read-protection-removed", "port-dev-null"})
        for (int piece : {1, 2, 7, 4096})
            QTest::addRow("%s, %d", name, piece) << QString::fromLatin1(name) << piece;
}

// The relay reads the facts as the output comes, in pieces that may cut a line, or a "\r\n", in two.
void TestToolFacts::readsTheSameInPiecesOfAnySize()
{
    QFETCH(QString, transcript);
    QFETCH(int, piece);
    const Transcript run = loadTranscript(transcript);
    QVERIFY2(run.loaded, qPrintable(transcript));
    const std::string output = run.output.toStdString();
    const runlog::ToolFacts whole = runlog::readToolFacts(output);
    runlog::ToolFactsReader reader;
    // substr stops at the end of the output, so the last piece may be shorter.
    for (std::size_t at = 0; at < output.size(); at += std::size_t(piece))
        reader.add(std::string_view(output).substr(at, std::size_t(piece)));
    // Asked for only after the last piece. No call marks the end of the output, so a last line
    // without a line end must be covered here as well.
    const runlog::ToolFacts pieces = reader.facts();
    QCOMPARE(pieces.deviceId, whole.deviceId);
    QCOMPARE(pieces.deviceName, whole.deviceName);
    QCOMPARE(pieces.imageSize, whole.imageSize);
    QCOMPARE(pieces.flashSize, whole.flashSize);
    QCOMPARE(pieces.bytesReached, whole.bytesReached);
    QCOMPARE(pieces.percent, whole.percent);
    QCOMPARE(pieces.verified, whole.verified);
    QCOMPARE(pieces.done, whole.done);
    QCOMPARE(pieces.saysDone, whole.saysDone);
    QCOMPARE(pieces.firstError, whole.firstError);
    QCOMPARE(pieces.complaints, whole.complaints);
    // Two readings that both found nothing would agree on every field above, so at least one fact
    // must have been found.
    QVERIFY(whole.imageSize || whole.saysDone);
}

QTEST_GUILESS_MAIN(TestToolFacts)
#include "test_toolfacts.moc"
