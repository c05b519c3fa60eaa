/*
 * Sorts each run into a kind and counts it on the spot, so that no run is kept. LineTally::add
 * feeds the totals, the causes and the local hours; boardsPerHour and pareto only turn these
 * counts into ordered lists and change nothing, so they may be called between adds.
 */
#include "linecounts.h"

#include <QTimeZone>

#include <algorithm>

namespace {

constexpr qint64 hourMs = 3600 * 1000;
constexpr qint64 quarterMs = hourMs / 4;

} // namespace

RunKind kindOf(const LineRun &run)
{
    if (run.result.startsWith(QLatin1String("written")))
        return RunKind::Written;
    if (run.result == QLatin1String("failed") || run.result == QLatin1String("stopped") || run.result == QLatin1String("cut"))
        return RunKind::Failed;
    if (run.result == QLatin1String("read protection removed"))
        return RunKind::ProtectionRemoved;
    return RunKind::Other;
}

QString causeOf(const LineRun &run)
{
    return run.cause.isEmpty() ? unknownCause : run.cause;
}

std::optional<double> LineTotals::yield() const
{
    // Without this check 0 / 0 would give NaN. With 95 written and 5 failed the yield is 0.95.
    if (written + failed == 0)
        return std::nullopt;
    return double(written) / double(written + failed);
}

qint64 LineTally::localHourOf(const QDateTime &started)
{
    const qint64 utc = started.toMSecsSinceEpoch();
    // Rounds down before 1970 too, where a plain division would round towards zero: -1 ms gives
    // -900000 / 900000 = -1, not 0.
    const qint64 quarter = utc >= 0 ? utc / quarterMs : (utc - quarterMs + 1) / quarterMs;
    auto offset = m_offsetOfQuarter.constFind(quarter);
    if (offset == m_offsetOfQuarter.constEnd())
        offset = m_offsetOfQuarter.insert(
            quarter, qint64(QDateTime::fromMSecsSinceEpoch(quarter * quarterMs).offsetFromUtc()) * 1000);
    // With an offset of two hours, 10:20 UTC becomes 12:20 here and the key is that of 12:00.
    const qint64 local = utc + offset.value();
    return (local >= 0 ? local / hourMs : (local - hourMs + 1) / hourMs) * hourMs;
}

void LineTally::add(const LineRun &run)
{
    switch (kindOf(run)) {
    case RunKind::Written: ++m_totals.written; break;
    case RunKind::Failed:
        ++m_totals.failed;
        ++m_causes[causeOf(run)];
        break;
    case RunKind::ProtectionRemoved: ++m_totals.protectionRemoved; return;
    case RunKind::Other: return;
    }
    // A run without a valid start is already in the totals and causes; it is missing from the
    // hours alone.
    if (!run.started.isValid())
        return;
    // When the clocks go back, both passes of the repeated local hour share this key and are
    // counted together.
    HourCount &hour = m_hours[localHourOf(run.started)];
    ++(kindOf(run) == RunKind::Written ? hour.written : hour.failed);
}

QList<HourCount> LineTally::boardsPerHour() const
{
    QList<HourCount> hours;
    hours.reserve(m_hours.size());
    for (auto hour = m_hours.cbegin(); hour != m_hours.cend(); ++hour) {
        // The local wall-clock hour; its UTC time, from its offset, is the hour the chart draws.
        const QDateTime wall = QDateTime::fromMSecsSinceEpoch(hour.key(), QTimeZone::utc());
        HourCount count = hour.value();
        count.hour = QDateTime(wall.date(), wall.time());
        hours.append(count);
    }
    return hours;
}

QList<ParetoBar> LineTally::pareto() const
{
    QList<ParetoBar> bars;
    for (auto cause = m_causes.cbegin(); cause != m_causes.cend(); ++cause)
        bars.append({cause.key(), cause.value(), 0});
    std::sort(bars.begin(), bars.end(), [](const ParetoBar &a, const ParetoBar &b) {
        return a.count != b.count ? a.count > b.count : a.cause < b.cause;
    });
    // Counts of 6, 3 and 1 give 60, 90 and 100 percent. The divisor cannot be zero here, as a
    // cause is entered only together with a failure.
    int upToHere = 0;
    for (ParetoBar &bar : bars) {
        upToHere += bar.count;
        bar.cumulativePercent = 100.0 * upToHere / m_totals.failed;
    }
    return bars;
}
