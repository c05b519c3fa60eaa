/*
 * Checks the functions that turn the line's messages and topics into values, without a broker. A
 * payload passes two stages: objectOf turns bytes into a JSON object, then runOf or portOf turns
 * that object into a LineRun or PortLive; topicOf reads the topic on its own. Each stage returns
 * an empty optional for what it refuses. Valid payloads mostly come from the sender's own
 * functions in lineoutbox, so a change on one side that the other does not follow makes these
 * tests fail.
 */
#include "benchlog.h"
#include "linemessage.h"
#include "portstate.h"
#include "resultmessage.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A result as the line's sender writes it.
QByteArray sentResult()
{
    // The fields not set here matter too: readsTheSendersResult expects the verified bytes and the
    // adapter serial to come back as absent.
    runlog::BenchLine line;
    line.started = "2026-12-18T10:00:00+01:00";
    line.centiseconds = 2641;
    line.result = "failed";
    line.port = "/dev/ttyUSB0";
    line.firmwareBytes = 65536;
    line.bytesWritten = 1024;
    line.failure = "Failed to init device.";
    line.cause = "no-answer";
    return QByteArray::fromStdString(lineoutbox::resultMessage(line, "bench-3", "0f8e2c4a-5b1d-4e7f-9a3c-6d2b8e1f0a47"));
}

} // namespace

class TestLineMessage : public QObject
{
    Q_OBJECT

private slots:
    void readsTheSendersResult()
    {
        const std::optional<QJsonObject> object = linemessage::objectOf(sentResult());
        QVERIFY(object);
        const std::optional<LineRun> run = linemessage::runOf(*object);
        QVERIFY(run);
        QCOMPARE(run->station, u"bench-3"_s);
        QCOMPARE(run->runId, u"0f8e2c4a-5b1d-4e7f-9a3c-6d2b8e1f0a47"_s);
        // 10:00 at +01:00 is 09:00 UTC; QDateTime compares the instants, so the different offsets
        // do not matter.
        QCOMPARE(run->started, QDateTime::fromString(u"2026-12-18T09:00:00Z"_s, Qt::ISODate));
        // Sent as 2641 hundredths, read as seconds.
        QCOMPARE(run->seconds, 26.41);
        QCOMPARE(run->result, u"failed"_s);
        QCOMPARE(run->port, u"/dev/ttyUSB0"_s);
        QCOMPARE(run->firmwareBytes, 65536);
        QCOMPARE(run->bytesWritten, 1024);
        QVERIFY(!run->bytesVerified);
        QVERIFY(run->adapterSerial.isEmpty());
        QCOMPARE(run->failure, u"Failed to init device."_s);
        QCOMPARE(run->cause, u"no-answer"_s);
    }

    void refusesWhatIsNotAResult_data()
    {
        QTest::addColumn<QByteArray>("payload");
        const QByteArray sent = sentResult();
        // Works on a copy, so each row differs from the valid message in one place. If the text to
        // replace no longer occurred, the message would stay valid and the row would fail, which
        // reveals a changed field name or format.
        auto replaced = [&](const char *from, const char *to) { return QByteArray(sent).replace(from, to); };
        QTest::newRow("not JSON") << QByteArray("written");
        QTest::newRow("cut short") << sent.left(sent.size() - 1);
        // The byte FF cannot occur in UTF-8.
        QTest::newRow("not UTF-8") << replaced("bench-3", "bench-\xff");
        // Valid JSON, but the outermost value has to be an object.
        QTest::newRow("an array") << QByteArray("[" + sent + "]");
        QTest::newRow("layout 2") << replaced("\"schema\":1", "\"schema\":2");
        // The layout number must be a JSON number; the text "1" is not converted. The same
        // strictness applies to the seconds further down.
        QTest::newRow("layout as text") << replaced("\"schema\":1", "\"schema\":\"1\"");
        QTest::newRow("no layout") << replaced("\"schema\":1,", "");
        QTest::newRow("no run id") << replaced("\"run_id\":\"0f8e2c4a-5b1d-4e7f-9a3c-6d2b8e1f0a47\"", "\"run_id\":null");
        QTest::newRow("no station") << replaced("\"station\":\"bench-3\"", "\"station\":\"\"");
        QTest::newRow("no result") << replaced("\"result\":\"failed\"", "\"result\":null");
        QTest::newRow("seconds as text") << replaced("\"seconds\":26.41", "\"seconds\":\"26.41\"");
        QTest::newRow("bytes not whole") << replaced("\"firmware_bytes\":65536", "\"firmware_bytes\":65536.5");
        QTest::newRow("bytes below zero") << replaced("\"bytes_written\":1024", "\"bytes_written\":-1");
        QTest::newRow("started not a time") << replaced("2026-12-18T10:00:00+01:00", "yesterday");
        QTest::newRow("cause a number") << replaced("\"cause\":\"no-answer\"", "\"cause\":7");
        QByteArray large = sent;
        // Inserted at position 1, just behind the opening brace, so the message stays well-formed
        // JSON. The padding alone is as long as the limit, so the whole is longer.
        large.insert(1, "\"padding\":\"" + QByteArray(linemessage::largestMessage, 'x') + "\",");
        QTest::newRow("larger than 64 KiB") << large;
    }

    void refusesWhatIsNotAResult()
    {
        QFETCH(QByteArray, payload);
        const std::optional<QJsonObject> object = linemessage::objectOf(payload);
        // Either stage may refuse: broken JSON stops at objectOf, a wrong field at runOf. Testing
        // object first keeps an empty optional from being dereferenced.
        QVERIFY(!object || !linemessage::runOf(*object));
    }

    void readsPortStates_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("port");
        using lineoutbox::PortState;
        // A run id is set just when there is a result; result[0] is the terminating zero for "",
        // so pass an empty string here, not a null pointer.
        auto sent = [](PortState::Phase phase, int percent, const char *result) {
            PortState state;
            state.phase = phase;
            state.percent = percent;
            state.result = result;
            state.runId = result[0] ? "0f8e2c4a-5b1d-4e7f-9a3c-6d2b8e1f0a47" : "";
            return QByteArray::fromStdString(lineoutbox::portStateMessage("/dev/ttyUSB0", state));
        };
        const int idle = int(PortLive::Phase::Idle), writing = int(PortLive::Phase::Writing), done = int(PortLive::Phase::Done);
        QTest::newRow("idle") << sent(PortState::Phase::Idle, 0, "") << true << idle << 0 << QString() << u"/dev/ttyUSB0"_s;
        QTest::newRow("writing") << sent(PortState::Phase::Writing, 42, "") << true << writing << 42 << QString() << u"/dev/ttyUSB0"_s;
        QTest::newRow("done") << sent(PortState::Phase::Done, 0, "written") << true << done << 0 << u"written"_s << u"/dev/ttyUSB0"_s;
        // A message that names no port takes the level from the topic, "ttyUSB0". In the rows
        // above, the message's own "/dev/ttyUSB0" wins over that level.
        QTest::newRow("no port: the level") << QByteArray(R"({"schema":1,"state":"writing","percent":7})") << true << writing << 7
                                            << QString() << u"ttyUSB0"_s;
        // The first value past the range. In this and the other refused rows, the columns after
        // read are fillers, since the test returns before using them.
        QTest::newRow("beyond 100 %") << QByteArray(R"({"schema":1,"state":"writing","percent":101})") << false << 0 << 0 << QString() << QString();
        QTest::newRow("writing, no percent") << QByteArray(R"({"schema":1,"state":"writing"})") << false << 0 << 0 << QString() << QString();
        QTest::newRow("done, no result") << QByteArray(R"({"schema":1,"state":"done"})") << false << 0 << 0 << QString() << QString();
        QTest::newRow("unknown state") << QByteArray(R"({"schema":1,"state":"busy"})") << false << 0 << 0 << QString() << QString();
        QTest::newRow("port a number") << QByteArray(R"({"schema":1,"state":"idle","port":3})") << false << 0 << 0 << QString() << QString();
    }

    void readsPortStates()
    {
        QFETCH(QByteArray, payload);
        QFETCH(bool, read);
        const std::optional<QJsonObject> object = linemessage::objectOf(payload);
        // Required for refused rows too: they are sound objects of layout 1, so the refusal has to
        // come from portOf.
        QVERIFY(object);
        const std::optional<PortLive> port = linemessage::portOf(*object, u"bench-3"_s, u"ttyUSB0"_s);
        QCOMPARE(bool(port), read);
        if (!read)
            return;
        QTEST(int(port->phase), "phase");
        QTEST(port->percent, "percent");
        QTEST(port->result, "result");
        QTEST(port->port, "port");
        // Taken from the argument: the payloads written out by hand name no station.
        QCOMPARE(port->station, u"bench-3"_s);
        // Set by the reader, as those same payloads carry no time.
        QVERIFY(port->seen.isValid());
    }

    void readsTopics_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("station");
        QTest::addColumn<QString>("level");
        using Kind = linemessage::Topic::Kind;
        // The prefix given is "line/a/b", itself several levels long, so the station is the level
        // right after it and not at a fixed position in the topic.
        QTest::newRow("runs") << u"line/a/b/bench-3/runs"_s << true << int(Kind::Runs) << u"bench-3"_s << QString();
        QTest::newRow("status") << u"line/a/b/bench-3/status"_s << true << int(Kind::Status) << u"bench-3"_s << QString();
        QTest::newRow("port") << u"line/a/b/bench-3/ports/ttyUSB0"_s << true << int(Kind::Port) << u"bench-3"_s << u"ttyUSB0"_s;
        QTest::newRow("another prefix") << u"line/a/c/bench-3/runs"_s << false << 0 << QString() << QString();
        // "line/a/bx" begins with the same characters as the prefix, so comparing without the
        // following slash would wrongly accept it.
        QTest::newRow("prefix without its slash") << u"line/a/bx/bench-3/runs"_s << false << 0 << QString() << QString();
        QTest::newRow("another leaf") << u"line/a/b/bench-3/log"_s << false << 0 << QString() << QString();
        // A port is a single level; anything deeper is refused rather than cut off or joined.
        QTest::newRow("a port's sub-level") << u"line/a/b/bench-3/ports/tty/x"_s << false << 0 << QString() << QString();
        // Two slashes in a row make an empty level, which does not count as a station name.
        QTest::newRow("no station") << u"line/a/b//runs"_s << false << 0 << QString() << QString();
    }

    void readsTopics()
    {
        QFETCH(QString, topic);
        QFETCH(bool, read);
        const std::optional<linemessage::Topic> where = linemessage::topicOf(u"line/a/b"_s, topic);
        QCOMPARE(bool(where), read);
        if (!read)
            return;
        // QTEST compares with the named column of the current row. For runs and status the port
        // level has to be empty.
        QTEST(int(where->kind), "kind");
        QTEST(where->station, "station");
        QTEST(where->portLevel, "level");
    }
};

QTEST_GUILESS_MAIN(TestLineMessage)
#include "test_linemessage.moc"
