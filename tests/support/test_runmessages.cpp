/*
 * Checks the two comparisons and the removal of duplicates on made-up data, without a broker. One
 * bench log row and one message state the same run in their two forms. The tests start from this
 * matching pair and change a single thing, so a reported difference can come only from that
 * change. A fact added to the row needs its counterpart in the message, or the matching case fails
 * first.
 */
#include "runmessages.h"

#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;

// The comparison the line's tests rest on: a message that says anything else than its bench log
// line is told apart, and duplicates of a run are counted once.
class TestRunMessages : public QObject
{
    Q_OBJECT

private slots:
    void sameFactsAreNoDifference();
    void eachDifferenceIsNamed_data();
    void eachDifferenceIsNamed();
    void repeatedRunCountsOnce();
    void orderAndCountMatter();
};

namespace {

const QString station = u"bench-3"_s;
const QString topic = u"quellart/bench-3/runs"_s;

// The row as the bench log has it: each value is text, numbers too, an unknown fact is empty, and
// the names contain spaces. The failure carries an apostrophe before its leading hyphen, which the
// message does not have.
QHash<QString, QString> row()
{
    return {{u"started"_s, u"2026-12-16T18:20:05+01:00"_s},
            {u"seconds"_s, u"26.40"_s},
            {u"result"_s, u"written"_s},
            {u"port"_s, u"/dev/ttyUSB0"_s},
            {u"adapter location"_s, u"1-1.2"_s},
            {u"adapter serial number"_s, QString()},
            {u"device ID"_s, u"0x0410"_s},
            {u"device"_s, u"STM32F10xxx Medium-density"_s},
            {u"firmware"_s, u"/home/bench/app.bin"_s},
            {u"firmware bytes"_s, u"20000"_s},
            {u"firmware SHA-256"_s, QString(64, u'a')},
            {u"bytes written"_s, u"20000"_s},
            {u"bytes verified"_s, u"20000"_s},
            {u"failure"_s, u"'-timeout"_s},
            {u"cause"_s, u"no-answer"_s},
            {u"record"_s, u"/home/bench/.local/state/quellart/runs/run-1.log"_s},
            {u"serial number"_s, u"100042"_s},
            {u"serial number state"_s, u"spent"_s},
            {u"written SHA-256"_s, QString(64, u'b')}};
}

// The same run as row() tells it, in the message's form: "26.40" is the number 26.4, "20000" is
// 20000, the empty adapter serial number is null, and "'-timeout" is "-timeout". Several keys are
// not just the column name with underscores, such as device_name for "device". Schema, station and
// run_id have no column in the row, so 19 columns face 22 keys.
QJsonObject message(const QString &runId = u"0f8e2c4a-5b1d-4e7f-9a3c-6d2b8e1f0a47"_s)
{
    return {{u"schema"_s, 1},
            {u"station"_s, station},
            {u"run_id"_s, runId},
            {u"started"_s, u"2026-12-16T18:20:05+01:00"_s},
            {u"seconds"_s, 26.4},
            {u"result"_s, u"written"_s},
            {u"port"_s, u"/dev/ttyUSB0"_s},
            {u"adapter_location"_s, u"1-1.2"_s},
            {u"adapter_serial"_s, QJsonValue::Null},
            {u"device_id"_s, u"0x0410"_s},
            {u"device_name"_s, u"STM32F10xxx Medium-density"_s},
            {u"firmware"_s, u"/home/bench/app.bin"_s},
            {u"firmware_bytes"_s, 20000},
            {u"firmware_sha256"_s, QString(64, u'a')},
            {u"bytes_written"_s, 20000},
            {u"bytes_verified"_s, 20000},
            {u"failure"_s, u"-timeout"_s},
            {u"cause"_s, u"no-answer"_s},
            {u"record"_s, u"/home/bench/.local/state/quellart/runs/run-1.log"_s},
            {u"serial"_s, u"100042"_s},
            {u"serial_state"_s, u"spent"_s},
            {u"written_sha256"_s, QString(64, u'b')}};
}

// Wraps an object as if it had arrived on this station's topic, in compact JSON.
MqttSubscriber::Message onTopic(const QJsonObject &object)
{
    return {topic, QJsonDocument(object).toJson(QJsonDocument::Compact), false, 0};
}

} // namespace

void TestRunMessages::sameFactsAreNoDifference()
{
    // The base of the rows below: if this pair differed, each changed message would be reported
    // for the wrong reason.
    QCOMPARE(differenceFromBenchRow(message(), row(), station), QString());
}

void TestRunMessages::eachDifferenceIsNamed_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value"); // undefined: the key is left out
    QTest::addColumn<QString>("named");

    // The station is compared with the one the caller names, as the row has no column for it.
    QTest::newRow("another station") << u"station"_s << QJsonValue(u"bench-4"_s) << u"station"_s;
    QTest::newRow("no schema") << u"schema"_s << QJsonValue(QJsonValue::Undefined) << u"schema"_s;
    QTest::newRow("a run id that is no UUID") << u"run_id"_s << QJsonValue(u"run-7"_s) << u"run_id"_s;
    // The log writes hundredths, so 26.41 against "26.40" must count as different; a tolerance of
    // 0.01 or more would hide it.
    QTest::newRow("seconds off by a hundredth") << u"seconds"_s << QJsonValue(26.41) << u"seconds"_s;
    // The text matches the log's to the letter, yet the type is wrong: a consumer is promised a
    // number.
    QTest::newRow("seconds as text") << u"seconds"_s << QJsonValue(u"26.40"_s) << u"seconds"_s;
    QTest::newRow("bytes as text") << u"bytes_written"_s << QJsonValue(u"20000"_s) << u"bytes_written"_s;
    QTest::newRow("a known fact as null") << u"device_id"_s << QJsonValue(QJsonValue::Null) << u"device_id"_s;
    QTest::newRow("an unknown fact as empty text") << u"adapter_serial"_s << QJsonValue(u"x"_s) << u"adapter_serial"_s;
    QTest::newRow("a fact left out") << u"record"_s << QJsonValue(QJsonValue::Undefined) << u"record"_s;
    // Taking away the log's apostrophe must leave "-timeout"; the hyphen belongs to the failure.
    QTest::newRow("another failure") << u"failure"_s << QJsonValue(u"timeout"_s) << u"failure"_s;
    // The comparison has to go through the message's keys as well as the row's, or an extra one
    // would pass unseen.
    QTest::newRow("a key the log has not") << u"operator"_s << QJsonValue(u"anna"_s) << u"operator"_s;
}

void TestRunMessages::eachDifferenceIsNamed()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(QString, named);
    QJsonObject changed = message();
    // An undefined value stands for a missing key, which is another case than a key holding null.
    if (value.isUndefined())
        changed.remove(key);
    else
        changed.insert(key, value);
    const QString difference = differenceFromBenchRow(changed, row(), station);
    // The text must name the key concerned; the rest of its wording is free to change.
    QVERIFY2(difference.contains(named), qPrintable(difference));
}

void TestRunMessages::repeatedRunCountsOnce()
{
    const QJsonObject first = message(u"0f8e2c4a-5b1d-4e7f-9a3c-6d2b8e1f0a47"_s);
    const QJsonObject second = message(u"1f8e2c4a-5b1d-4e7f-9a3c-6d2b8e1f0a47"_s);
    // Four messages come in and two runs must come out. The third repeats the first one's run id.
    // The fourth is on another station's topic and has no run id, so it would be kept as a third
    // entry if the topic were not looked at.
    const QList<MqttSubscriber::Message> messages{onTopic(first), onTopic(second), onTopic(first),
                                                  {u"quellart/bench-4/runs"_s, "{}", false, 0}};
    QCOMPARE(uniqueRuns(messages, topic), (QList<QJsonObject>{first, second}));
}

void TestRunMessages::orderAndCountMatter()
{
    // A second run that differs from the first in its record alone, which is enough to tell the
    // two rows apart.
    QHash<QString, QString> later = row();
    later[u"record"_s] = u"/home/bench/.local/state/quellart/runs/run-2.log"_s;
    QJsonObject laterMessage = message(u"1f8e2c4a-5b1d-4e7f-9a3c-6d2b8e1f0a47"_s);
    laterMessage[u"record"_s] = later[u"record"_s];

    QCOMPARE(differenceFromBenchLog({message(), laterMessage}, {row(), later}, station), QString());
    // Both runs are present, but each message now faces the other's row, so the pairing must go by
    // position.
    QVERIFY(!differenceFromBenchLog({laterMessage, message()}, {row(), later}, station).isEmpty());
    // The one message matches its row; the difference is the second row, which has no message.
    QVERIFY(!differenceFromBenchLog({message()}, {row(), later}, station).isEmpty());
}

QTEST_GUILESS_MAIN(TestRunMessages)
#include "test_runmessages.moc"
