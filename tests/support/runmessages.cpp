/*
 * Checks the runs published over MQTT against the rows of the bench log. uniqueRuns() turns the
 * messages on a topic into one JSON object per run; differenceFromBenchLog() pairs these with the
 * rows by position, so both must be in the same order. Each pair is compared by putting every JSON
 * value into the form the log would give it. An empty result means no difference, and anything
 * else is text for the failed test's message.
 */
#include "runmessages.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

namespace {

// The bench log's column names and the message's keys, in the log's order.
const QList<std::pair<QString, QString>> &columns()
{
    // Built on the first call and shared afterwards. Its order is also the order in which
    // differences are reported.
    static const QList<std::pair<QString, QString>> columns{
        {QStringLiteral("started"), QStringLiteral("started")},
        {QStringLiteral("seconds"), QStringLiteral("seconds")},
        {QStringLiteral("result"), QStringLiteral("result")},
        {QStringLiteral("port"), QStringLiteral("port")},
        {QStringLiteral("adapter location"), QStringLiteral("adapter_location")},
        {QStringLiteral("adapter serial number"), QStringLiteral("adapter_serial")},
        {QStringLiteral("device ID"), QStringLiteral("device_id")},
        {QStringLiteral("device"), QStringLiteral("device_name")},
        {QStringLiteral("firmware"), QStringLiteral("firmware")},
        {QStringLiteral("firmware bytes"), QStringLiteral("firmware_bytes")},
        {QStringLiteral("firmware SHA-256"), QStringLiteral("firmware_sha256")},
        {QStringLiteral("bytes written"), QStringLiteral("bytes_written")},
        {QStringLiteral("bytes verified"), QStringLiteral("bytes_verified")},
        {QStringLiteral("failure"), QStringLiteral("failure")},
        {QStringLiteral("cause"), QStringLiteral("cause")},
        {QStringLiteral("record"), QStringLiteral("record")},
        {QStringLiteral("serial number"), QStringLiteral("serial")},
        {QStringLiteral("serial number state"), QStringLiteral("serial_state")},
        {QStringLiteral("written SHA-256"), QStringLiteral("written_sha256")},
    };
    return columns;
}

// Columns that hold whole numbers; "seconds" is not among them, since asBenchField() handles its
// decimals before it asks here.
bool isNumberColumn(const QString &key)
{
    return key == QStringLiteral("firmware_bytes") || key == QStringLiteral("bytes_written")
        || key == QStringLiteral("bytes_verified");
}

// The value as the bench log writes it: a formula's first characters made text by a single quote,
// numbers as digits, the seconds with two decimals, an unknown fact as an empty field. A value of
// the wrong JSON type is named, so that it can never equal a field.
QString asBenchField(const QString &key, const QJsonValue &value)
{
    if (value.isNull())
        return {};
    // 12.5 becomes "12.50" and 3 becomes "3.00".
    if (key == QStringLiteral("seconds"))
        return value.isDouble() ? QString::number(value.toDouble(), 'f', 2) : QStringLiteral("<not a number>");
    if (isNumberColumn(key)) {
        // JSON numbers are read as doubles, so going through qint64 and back shows whether there
        // is a fraction: 1024 stays the same and gives "1024", while 10.5 turns into 10 and is
        // reported. The -1 is never used as a value, because isDouble() decides.
        const double number = value.toDouble(-1);
        return value.isDouble() && number == double(qint64(number)) ? QString::number(qint64(number))
                                                                     : QStringLiteral("<not a whole number>");
    }
    if (!value.isString())
        return QStringLiteral("<not text>");
    const QString text = value.toString();
    // Only the first character counts: "=1+2" becomes "'=1+2", while "a=b" stays as it is.
    static const QRegularExpression formula(QStringLiteral("^[=+\\-@\\t\\r]"));
    return formula.match(text).hasMatch() ? u'\'' + text : text;
}

// A UUID of version 4, as random run ids are.
bool isRunId(const QString &text)
{
    // The 4 that opens the third group is the version, and one of 8, 9, a or b must open the
    // fourth as the variant. Upper-case digits do not match.
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    return uuid.match(text).hasMatch();
}

} // namespace

// At QoS 1 a message may be delivered more than once, so a run id seen before is dropped. The
// first copy stays, in its place in the order of arrival.
QList<QJsonObject> uniqueRuns(const QList<MqttSubscriber::Message> &messages, const QString &topic)
{
    QList<QJsonObject> runs;
    QSet<QString> seen;
    for (const MqttSubscriber::Message &message : messages) {
        if (message.topic != topic)
            continue;
        const QJsonDocument document = QJsonDocument::fromJson(message.payload);
        const QString runId = document.object().value(QStringLiteral("run_id")).toString();
        // A payload that is no JSON object, or has no run id, is not passed over: it takes a place
        // in the list, where it upsets the count or fails the comparison. Such entries are not
        // checked for repeats.
        if (!document.isObject() || runId.isEmpty()) {
            runs << QJsonObject{{QStringLiteral("not a run"), QString::fromUtf8(message.payload)}};
            continue;
        }
        if (!seen.contains(runId)) {
            seen.insert(runId);
            runs << document.object();
        }
    }
    return runs;
}

// Gathers every difference instead of stopping at the first, so that one failed test shows them
// all.
QString differenceFromBenchRow(const QJsonObject &message, const QHash<QString, QString> &row, const QString &station)
{
    QStringList differences;
    // The comparison includes the JSON type, so the text "1" does not pass for the number 1.
    if (message.value(QStringLiteral("schema")) != QJsonValue(1))
        differences << QStringLiteral("schema is not 1");
    if (message.value(QStringLiteral("station")) != QJsonValue(station))
        differences << QStringLiteral("station is not %1").arg(station);
    if (!isRunId(message.value(QStringLiteral("run_id")).toString()))
        differences << QStringLiteral("run_id is not a random UUID");
    // These three have no column in the log and are checked above. The loop adds the log's own
    // keys, and whatever the message holds beyond this set is reported at the end.
    QSet<QString> expectedKeys{QStringLiteral("schema"), QStringLiteral("station"), QStringLiteral("run_id")};
    for (const auto &[column, key] : columns()) {
        expectedKeys.insert(key);
        if (!message.contains(key)) {
            differences << QStringLiteral("%1 is missing").arg(key);
            continue;
        }
        // A column absent from the row reads as empty, just as a null in the message does, so the
        // two are equal.
        const QString said = asBenchField(key, message.value(key));
        if (said != row.value(column))
            differences << QStringLiteral("%1: the message says \"%2\", the bench log \"%3\"").arg(key, said, row.value(column));
    }
    for (const QString &key : message.keys())
        if (!expectedKeys.contains(key))
            differences << QStringLiteral("%1 is not a fact of the bench log").arg(key);
    return differences.join(u'\n');
}

QString differenceFromBenchLog(const QList<QJsonObject> &messages, const QList<QHash<QString, QString>> &rows,
                               const QString &station)
{
    // The equal sizes also keep messages[i] within its list in the loop below.
    if (messages.size() != rows.size())
        return QStringLiteral("%1: %2 runs on the line, %3 in the bench log").arg(station).arg(messages.size()).arg(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString difference = differenceFromBenchRow(messages[i], rows[i], station);
        // Stops at the first run that differs and counts from 1: the second of three is "run 2 of
        // 3".
        if (!difference.isEmpty())
            return QStringLiteral("%1, run %2 of %3:\n%4").arg(station).arg(i + 1).arg(rows.size()).arg(difference);
    }
    return {};
}
