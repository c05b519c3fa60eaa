/*
 * Keeps runs in a compact form and rebuilds each on request. Adding a run swaps its repeated texts
 * for indices into one shared table and its unknown numbers for a marker; at() undoes both. The
 * table only grows, so an index once given out stays good for as long as the set lives.
 */
#include "runset.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>

quint32 RunSet::textIndex(Text column, const QString &text)
{
    // The empty text is never entered in m_textIndex; index 0 stands for it.
    if (text.isEmpty())
        return 0;
    quint32 &last = m_lastText[size_t(column)];
    // Before a column's first text its last index is 0, the empty text, so this lookup is in range
    // and does not match.
    if (m_texts.at(last) == text)
        return last;
    const auto found = m_textIndex.constFind(text);
    if (found != m_textIndex.constEnd())
        return last = found.value();
    // The size before the append is the new text's index: the first text gets 1.
    last = quint32(m_texts.size());
    m_texts.append(text);
    m_textIndex.insert(text, last);
    return last;
}

bool RunSet::add(const LineRun &run)
{
    // Runs without an id are not compared: a bench log line added twice is kept twice, so a log
    // read again from its start needs dropBenchLogOf first.
    if (!run.runId.isEmpty()) {
        if (m_runIds.contains(run.runId))
            return false;
        m_runIds.insert(run.runId);
    }
    Stored kept;
    if (run.started.isValid())
        kept.startedMs = run.started.toMSecsSinceEpoch();
    // To the hundredth, as the bench log and the line's messages write it.
    if (run.seconds)
        kept.centiseconds = std::llround(*run.seconds * 100);
    kept.firmwareBytes = run.firmwareBytes.value_or(none);
    kept.bytesWritten = run.bytesWritten.value_or(none);
    kept.bytesVerified = run.bytesVerified.value_or(none);
    // In the order of the enum Text, since the loop below uses the position as the column.
    const QString *const texts[TextCount] = {&run.station, &run.result, &run.port, &run.adapterLocation,
                                             &run.adapterSerial, &run.deviceId, &run.deviceName, &run.firmware,
                                             &run.firmwareSha256, &run.failure, &run.cause};
    for (int text = 0; text < TextCount; ++text)
        kept.texts[size_t(text)] = textIndex(Text(text), *texts[text]);
    kept.runId = run.runId;
    kept.record = run.record;
    m_runs.append(std::move(kept));
    return true;
}

int RunSet::add(const QList<LineRun> &runs)
{
    int added = 0;
    for (const LineRun &run : runs)
        added += add(run) ? 1 : 0;
    return added;
}

LineRun RunSet::at(qsizetype index) const
{
    const Stored &kept = m_runs.at(index);
    const auto text = [this, &kept](Text which) { return m_texts.at(kept.texts[size_t(which)]); };
    // The marker is the smallest qint64, so that a count of 0 remains a known 0.
    const auto number = [](qint64 value) { return value == none ? std::nullopt : std::optional<qint64>(value); };
    LineRun run;
    run.station = text(Station);
    run.runId = kept.runId;
    // The start comes back in UTC whatever zone it was added with; the moment is the same.
    if (kept.startedMs != none)
        run.started = QDateTime::fromMSecsSinceEpoch(kept.startedMs, QTimeZone::utc());
    if (kept.centiseconds != none)
        run.seconds = double(kept.centiseconds) / 100;
    run.result = text(Result);
    run.port = text(Port);
    run.adapterLocation = text(AdapterLocation);
    run.adapterSerial = text(AdapterSerial);
    run.deviceId = text(DeviceId);
    run.deviceName = text(DeviceName);
    run.firmware = text(Firmware);
    run.firmwareBytes = number(kept.firmwareBytes);
    run.firmwareSha256 = text(FirmwareSha256);
    run.bytesWritten = number(kept.bytesWritten);
    run.bytesVerified = number(kept.bytesVerified);
    run.failure = text(Failure);
    run.cause = text(Cause);
    run.record = kept.record;
    return run;
}

void RunSet::dropBenchLogOf(const QString &station)
{
    const quint32 stationIndex = m_textIndex.value(station, 0);
    // Comparing indices is enough, as each text is in the table once. The texts of dropped runs
    // stay there, so the indices in the remaining runs still hold.
    m_runs.removeIf([stationIndex](const Stored &run) {
        return run.runId.isEmpty() && run.texts[Station] == stationIndex;
    });
}
