/*
 * Builds the end of a run by hand and checks the text that runVerdict() makes of it, for a written
 * board with a serial number and for a run that was refused. Both tests go through verdictOf(),
 * which keeps everything but the RunEnd fixed.
 */
#include "runverdict.h"

#include <QTest>

using namespace Qt::StringLiterals;

// What the window says of a numbered board's run, and of a run its station refused.
class TestRunVerdict : public QObject
{
    Q_OBJECT

private:
    const QStringList arguments{u"-w"_s, u"/srv/line/app.bin"_s, u"/dev/ttyUSB0"_s};

    // The port facts come from a callback that returns empty ones, so the verdict does not depend
    // on the machine's ports.
    console::RunVerdict verdictOf(const relay::protocol::RunEnd &end) const
    {
        return console::runVerdict(u"/usr/bin/stm32flash"_s, arguments, arguments, end, QString(),
                                   [] { return ports::PortFacts(); });
    }

private slots:
    void aNumberedBoardNamesItsNumberAndItsBytes()
    {
        relay::protocol::RunEnd end;
        end.judgement = {relay::protocol::Result::Written, relay::protocol::Cause::None};
        end.facts.verified = true;
        // As long as a real SHA-256 in hexadecimal; the verdict is searched for its first eight
        // digits.
        end.firmwareSha256 = std::string(64, 'a');
        end.serial = "000117";
        end.writtenSha256 = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
        const console::RunVerdict verdict = verdictOf(end);
        QVERIFY(!verdict.failed);
        QVERIFY2(verdict.detail.contains(u"Serial number 000117, written as SHA-256 9f86d081"_s), qPrintable(verdict.detail));
        QVERIFY2(verdict.detail.contains(u"Firmware app.bin (SHA-256 aaaaaaaa"_s), qPrintable(verdict.detail));
        // Without a number the whole phrase has to go, not just its value.
        end.serial.clear();
        QVERIFY(!verdictOf(end).detail.contains(u"Serial number"_s));
    }

    void aRefusedRunSaysWhy()
    {
        relay::protocol::RunEnd end;
        end.started = false;
        end.judgement = {relay::protocol::Result::Failed, relay::protocol::Cause::NotStarted};
        end.failure = "the firmware /tmp/x.bin is not the released one; this station writes only its released "
                      "firmware, /srv/line/app.bin (SHA-256 ab): the tool was not started";
        const console::RunVerdict verdict = verdictOf(end);
        QVERIFY(verdict.failed);
        // The reason is passed on word for word, and the verdict adds the full stop that the
        // failure text lacks.
        QCOMPARE(verdict.detail, u"Not written: "_s + QString::fromStdString(end.failure) + u'.');
    }
};

QTEST_GUILESS_MAIN(TestRunVerdict)
#include "test_runverdict.moc"
