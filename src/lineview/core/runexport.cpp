/*
 * Turns runs back into lines of the bench log's format. Each add converts one LineRun to a
 * runlog::BenchLine and appends its line to the text that the constructor began with the header,
 * so text() without a run is the header alone.
 */
#include "runexport.h"

#include "benchlog.h"

#include <cmath>

namespace {

std::string utf8(const QString &text)
{
    return text.toStdString();
}

std::optional<long long> whole(const std::optional<qint64> &value)
{
    // An unknown number stays unknown rather than becoming 0.
    return value ? std::optional<long long>(*value) : std::nullopt;
}

runlog::BenchLine benchLine(const LineRun &run)
{
    runlog::BenchLine line;
    // In local time with its offset, as the consoles write it.
    const QDateTime local = run.started.toLocalTime();
    // Qt writes the offset into an ISO date only for a time that carries one, not for a plain
    // local time.
    line.started = utf8(local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODate));
    // A double need not hold 26.41 exactly: rounding gives 2641 where cutting off could give 2640.
    if (run.seconds)
        line.centiseconds = std::llround(*run.seconds * 100);
    line.result = utf8(run.result);
    line.port = utf8(run.port);
    line.adapterLocation = utf8(run.adapterLocation);
    line.adapterSerial = utf8(run.adapterSerial);
    line.deviceId = utf8(run.deviceId);
    line.deviceName = utf8(run.deviceName);
    line.firmware = utf8(run.firmware);
    line.firmwareBytes = whole(run.firmwareBytes);
    line.firmwareSha256 = utf8(run.firmwareSha256);
    line.bytesWritten = whole(run.bytesWritten);
    line.bytesVerified = whole(run.bytesVerified);
    line.failure = utf8(run.failure);
    line.cause = utf8(run.cause);
    line.record = utf8(run.record);
    return line;
}

} // namespace

BenchLogText::BenchLogText() : m_text(runlog::benchLogHeader()) {}

void BenchLogText::add(const LineRun &run)
{
    m_text += runlog::benchLogLine(benchLine(run));
}

QByteArray BenchLogText::text() const
{
    return QByteArray::fromStdString(m_text);
}
