/*
 * Round trips a finished run's facts through endPayload and parseEndPayload, the text form that is
 * one key=value pair to a line. The first test fills a RunEnd, sends it through both calls and
 * compares the fields, then does the same for single results and causes. The other two feed in
 * awkward values and hand-written payloads, to pin down what the parser does with text it cannot
 * use. The tests share no state, so their order does not matter.
 */
#include "runend.h"

#include <QTest>

#include <set>
#include <string>
#include <string_view>

using namespace relay::protocol;

class TestRunEnd : public QObject
{
    Q_OBJECT
private slots:
    void everyFactReadsBackAsWritten();
    void aValueStaysOnItsLine();
    void unknownKeysAndBadNumbersArePassedOver();
};

// The window shows the relay's judgement: every fact of it crosses the socket unchanged.
void TestRunEnd::everyFactReadsBackAsWritten()
{
    // The fields get values unlike their defaults, so one dropped on the way shows up as a
    // difference. started is left alone here, yet must read back true: a payload that reports an
    // end implies a start.
    RunEnd end;
    end.crashed = true;
    end.status = 15;
    end.ranMs = 1234;
    end.judgement = {Result::Stopped, Cause::Oversize};
    end.facts.deviceId = "0x0410";
    end.facts.deviceName = "STM32F10xxx Medium-density";
    // One byte more than the flash size below, 131073 against 131072, which agrees with
    // Cause::Oversize and the failure text.
    end.facts.imageSize = 131073;
    end.facts.flashSize = 131072;
    end.facts.reachedAddress = "0x08000300";
    end.facts.bytesReached = 768;
    end.facts.percent = 0.59;
    end.facts.verified = true;
    end.facts.done = true;
    end.facts.saysDone = true;
    end.facts.firstError = "Failed to write memory at address 0x08000300";
    end.failure = "the image is 131073 bytes, larger than the chip's flash of 131072";
    end.firmwareBytes = 131073;
    end.firmwareSha256 = std::string(64, 'a');
    end.firmwareChanged = true;
    end.unplugged = true;
    end.serial = "000104";
    end.writtenSha256 = std::string(64, 'f');

    const RunEnd read = parseEndPayload(endPayload(end));
    QVERIFY(read.started);
    QVERIFY(read.crashed);
    QCOMPARE(read.status, 15);
    QCOMPARE(read.ranMs, 1234);
    QCOMPARE(read.judgement.result, Result::Stopped);
    QCOMPARE(read.judgement.cause, Cause::Oversize);
    QCOMPARE(read.facts.deviceId, end.facts.deviceId);
    QCOMPARE(read.facts.deviceName, end.facts.deviceName);
    QCOMPARE(read.facts.imageSize, end.facts.imageSize);
    QCOMPARE(read.facts.flashSize, end.facts.flashSize);
    QCOMPARE(read.facts.reachedAddress, end.facts.reachedAddress);
    QCOMPARE(read.facts.bytesReached, end.facts.bytesReached);
    QCOMPARE(read.facts.percent, end.facts.percent);
    QVERIFY(read.facts.verified && read.facts.done && read.facts.saysDone);
    QCOMPARE(read.facts.firstError, end.facts.firstError);
    QCOMPARE(read.failure, end.failure);
    QCOMPARE(read.firmwareBytes, end.firmwareBytes);
    QCOMPARE(read.firmwareSha256, end.firmwareSha256);
    QVERIFY(read.firmwareChanged && read.unplugged);
    QCOMPARE(read.serial, end.serial);
    QCOMPARE(read.writtenSha256, end.writtenSha256);
    // Writing the parsed value again must give the same text, which also covers a written field
    // that has no comparison of its own above.
    QCOMPARE(endPayload(read), endPayload(end));

    // Each result and cause by its own word.
    for (const Result result : {Result::Written, Result::WrittenNotVerified, Result::ProtectionRemoved,
                                Result::Failed, Result::Stopped, Result::Cut}) {
        RunEnd judged;
        judged.judgement.result = result;
        QCOMPARE(parseEndPayload(endPayload(judged)).judgement.result, result);
    }
    // Every cause, each by a word no other has: the bench log's word.
    std::set<std::string> words;
    // Walks the enumerators by number, so None must stay first, ToolFailed last and the values
    // between them without gaps. A cause added after ToolFailed would go untested until this bound
    // moves.
    for (int each = int(Cause::None); each <= int(Cause::ToolFailed); ++each) {
        const Cause cause = Cause(each);
        RunEnd judged;
        judged.judgement.cause = cause;
        QCOMPARE(parseEndPayload(endPayload(judged)).judgement.cause, cause);
        // insert() returns false in second when the word is already in the set, so two causes
        // sharing a word fail here, with that word as the message.
        QVERIFY2(words.insert(causeWords(cause)).second, causeWords(cause));
        QCOMPARE(std::string_view(causeWords(cause)).empty(), cause == Cause::None);
    }
}

void TestRunEnd::aValueStaysOnItsLine()
{
    RunEnd end;
    // The line feed and the carriage return each come back as one space, hence the trailing blank
    // in "two lines ".
    end.facts.deviceName = "two\nlines\r";
    // The value looks like a line of its own. It must stay the text of failure and leave the
    // result at Failed, not turn it into Written.
    end.failure = "result=written";
    const RunEnd read = parseEndPayload(endPayload(end));
    QCOMPARE(read.facts.deviceName, std::optional<std::string>("two lines "));
    QCOMPARE(read.failure, std::string("result=written"));
    QCOMPARE(read.judgement.result, Result::Failed);
}

// A fact the window does not know yet, or one it cannot read, says nothing rather than something.
void TestRunEnd::unknownKeysAndBadNumbersArePassedOver()
{
    // "12x" must give no size at all, not 12, and an empty percent no value, not 0. The unknown
    // key and the line without an equals sign must not stop the lines around them from being read.
    const RunEnd read = parseEndPayload("exit=0\nresult=written\nlater-fact=1\nimage-bytes=12x\npercent=\nno equals\n");
    QVERIFY(read.started);
    QCOMPARE(read.judgement.result, Result::Written);
    QCOMPARE(read.facts.imageSize, std::nullopt);
    QCOMPARE(read.facts.percent, std::nullopt);
    // A run whose end says nothing was not started, and failed.
    const RunEnd nothing = parseEndPayload({});
    QVERIFY(!nothing.started);
    QVERIFY(nothing.failed());
}

QTEST_GUILESS_MAIN(TestRunEnd)
#include "test_runend.moc"
