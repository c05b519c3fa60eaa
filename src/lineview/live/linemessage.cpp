/*
 * Turns raw topics and payloads into typed facts, or into nullopt when anything about them does
 * not fit. A payload first goes through objectOf(), which checks size, JSON and layout version;
 * the resulting object then goes to the reader for its kind of message, which topicOf() tells from
 * the topic. The small readers at the top share one convention: they return false only for a value
 * that is present and wrong, and leave the target untouched when it is absent. Nothing here keeps
 * state between calls.
 */
#include "linemessage.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QStringList>

#include <cmath>

namespace linemessage {

namespace {

constexpr int layoutVersion = 1;

// A JSON number that is a whole number; JSON has no integers of its own.
std::optional<qint64> wholeNumber(const QJsonValue &value)
{
    // A number in quotes is refused; 3 and 3.0 both pass, 2.5 does not.
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // 2^53: beyond it a double no longer holds every whole number.
    if (std::floor(number) != number || std::fabs(number) > 9007199254740992.0)
        return std::nullopt;
    return qint64(number);
}

// Each reader takes a key that is missing or null as not known, and fails on any other type.
bool readText(const QJsonObject &message, const char *key, QString &into)
{
    const QJsonValue value = message.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isString())
        return false;
    into = value.toString();
    return true;
}

bool readCount(const QJsonObject &message, const char *key, std::optional<qint64> &into)
{
    const QJsonValue value = message.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return true;
    into = wholeNumber(value);
    // A negative count fails although it has already been put into the target, so the caller must
    // drop the whole message on false.
    return into && *into >= 0;
}

bool readSeconds(const QJsonObject &message, std::optional<double> &into)
{
    const QJsonValue value = message.value(QLatin1String("seconds"));
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isDouble() || value.toDouble() < 0)
        return false;
    into = value.toDouble();
    return true;
}

bool readStarted(const QJsonObject &message, QDateTime &into)
{
    QString text;
    if (!readText(message, "started", text))
        return false;
    // An empty text counts as a start time that is not known, not as a malformed one.
    if (text.isEmpty())
        return true;
    into = QDateTime::fromString(text, Qt::ISODate);
    return into.isValid();
}

} // namespace

std::optional<QJsonObject> objectOf(const QByteArray &payload)
{
    // Checked before parsing, so that an oversized payload costs no parsing work.
    if (payload.size() > largestMessage)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(payload, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    // A missing or non-numeric version gives nullopt, which never equals the expected number, so
    // it is refused like a wrong one.
    if (wholeNumber(object.value(QLatin1String("schema"))) != layoutVersion)
        return std::nullopt;
    return object;
}

std::optional<LineRun> runOf(const QJsonObject &message)
{
    LineRun run;
    // The chain stops at the first key of a wrong type and leaves the run half filled; it is
    // thrown away below.
    const bool read = readText(message, "station", run.station) && readText(message, "run_id", run.runId)
        && readStarted(message, run.started) && readSeconds(message, run.seconds)
        && readText(message, "result", run.result) && readText(message, "port", run.port)
        && readText(message, "adapter_location", run.adapterLocation)
        && readText(message, "adapter_serial", run.adapterSerial) && readText(message, "device_id", run.deviceId)
        && readText(message, "device_name", run.deviceName) && readText(message, "firmware", run.firmware)
        && readCount(message, "firmware_bytes", run.firmwareBytes)
        && readText(message, "firmware_sha256", run.firmwareSha256)
        && readCount(message, "bytes_written", run.bytesWritten)
        && readCount(message, "bytes_verified", run.bytesVerified) && readText(message, "failure", run.failure)
        && readText(message, "cause", run.cause) && readText(message, "record", run.record);
    // Without a station or a run id a result cannot be counted once; without a result, not at all.
    if (!read || run.station.isEmpty() || run.runId.isEmpty() || run.result.isEmpty())
        return std::nullopt;
    return run;
}

std::optional<PortLive> portOf(const QJsonObject &message, const QString &station, const QString &level)
{
    PortLive port;
    port.station = station;
    QString state;
    if (!readText(message, "port", port.port) || !readText(message, "state", state))
        return std::nullopt;
    if (port.port.isEmpty())
        port.port = level;
    if (state == QLatin1String("idle")) {
        port.phase = PortLive::Phase::Idle;
    } else if (state == QLatin1String("writing")) {
        port.phase = PortLive::Phase::Writing;
        // Required while writing: a missing percentage is no number and gives nullopt. Both 0 and
        // 100 are accepted, 62.5 is not.
        const std::optional<qint64> percent = wholeNumber(message.value(QLatin1String("percent")));
        if (!percent || *percent < 0 || *percent > 100)
            return std::nullopt;
        port.percent = int(*percent);
    } else if (state == QLatin1String("done")) {
        port.phase = PortLive::Phase::Done;
        // The verdict must be there and not empty; the run id may be missing, and then stays
        // empty.
        if (!readText(message, "result", port.result) || port.result.isEmpty() || !readText(message, "run_id", port.runId))
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    // The moment of reading by this PC's clock, not a time taken from the message.
    port.seen = QDateTime::currentDateTimeUtc();
    return port;
}

std::optional<bool> onlineOf(const QJsonObject &message)
{
    // A missing state or one of another type becomes an empty text here, which matches neither
    // word.
    const QString state = message.value(QLatin1String("state")).toString();
    if (state == QLatin1String("online"))
        return true;
    if (state == QLatin1String("offline"))
        return false;
    return std::nullopt;
}

std::optional<Topic> topicOf(const QString &prefix, const QString &topic)
{
    // The slash is part of the comparison, so that with the prefix "line" a topic such as
    // "line2/a/runs" is not taken for one of ours.
    if (!topic.startsWith(prefix + QLatin1Char('/')))
        return std::nullopt;
    // With the prefix "line", "line/a/ports/p3" gives the levels "a", "ports" and "p3". Empty
    // levels are kept, so "line//runs" has an empty station and is refused below.
    const QStringList levels = topic.mid(prefix.size() + 1).split(QLatin1Char('/'));
    if (levels.size() < 2 || levels.front().isEmpty())
        return std::nullopt;
    Topic where;
    where.station = levels.front();
    // The number of levels must match exactly: "a/runs/x" and "a/ports/p3/x" lead nowhere.
    if (levels.size() == 2 && levels[1] == QLatin1String("runs"))
        where.kind = Topic::Kind::Runs;
    else if (levels.size() == 2 && levels[1] == QLatin1String("status"))
        where.kind = Topic::Kind::Status;
    else if (levels.size() == 3 && levels[1] == QLatin1String("ports") && !levels[2].isEmpty())
        where.kind = Topic::Kind::Port;
    else
        return std::nullopt;
    where.portLevel = where.kind == Topic::Kind::Port ? levels[2] : QString();
    return where;
}

} // namespace linemessage
