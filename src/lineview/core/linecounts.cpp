#include "linecounts.h"

#include <QHash>
#include <QMap>

#include <algorithm>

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

std::optional<double> LineTotals::yield() const
{
    if (written + failed == 0)
        return std::nullopt;
    return double(written) / double(written + failed);
}

LineTotals totalsOf(const QList<LineRun> &runs)
{
    LineTotals totals;
    for (const LineRun &run : runs) {
        switch (kindOf(run)) {
        case RunKind::Written: ++totals.written; break;
        case RunKind::Failed: ++totals.failed; break;
        case RunKind::ProtectionRemoved: ++totals.protectionRemoved; break;
        case RunKind::Other: break;
        }
    }
    return totals;
}

QList<HourCount> boardsPerHour(const QList<LineRun> &runs)
{
    QMap<QDateTime, HourCount> hours;
    for (const LineRun &run : runs) {
        const RunKind kind = kindOf(run);
        if (!run.started.isValid() || (kind != RunKind::Written && kind != RunKind::Failed))
            continue;
        const QDateTime local = run.started.toLocalTime();
        const QDateTime hour(local.date(), QTime(local.time().hour(), 0));
        HourCount &count = hours[hour];
        count.hour = hour;
        ++(kind == RunKind::Written ? count.written : count.failed);
    }
    return hours.values();
}

QString causeOf(const LineRun &run)
{
    return run.cause.isEmpty() ? unknownCause : run.cause;
}

QList<ParetoBar> paretoOfCauses(const QList<LineRun> &runs)
{
    QHash<QString, int> counts;
    int failures = 0;
    for (const LineRun &run : runs) {
        if (kindOf(run) == RunKind::Failed) {
            ++counts[causeOf(run)];
            ++failures;
        }
    }
    QList<ParetoBar> bars;
    for (auto cause = counts.cbegin(); cause != counts.cend(); ++cause)
        bars.append({cause.key(), cause.value(), 0});
    std::sort(bars.begin(), bars.end(), [](const ParetoBar &a, const ParetoBar &b) {
        return a.count != b.count ? a.count > b.count : a.cause < b.cause;
    });
    int upToHere = 0;
    for (ParetoBar &bar : bars) {
        upToHere += bar.count;
        bar.cumulativePercent = 100.0 * upToHere / failures;
    }
    return bars;
}
