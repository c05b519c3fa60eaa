#pragma once

#include "linerun.h"

#include <QDateTime>
#include <QList>
#include <QString>

// What the line's runs come to: boards written and failed, and why they failed.
enum class RunKind { Written, Failed, ProtectionRemoved, Other };
// "written" and "written, not verified" wrote a board; "failed", "stopped" and "cut" did not.
// Removing the read protection is a step before a board is written, not a board.
RunKind kindOf(const LineRun &run);

struct LineTotals
{
    int written = 0;
    int failed = 0;
    int protectionRemoved = 0;
    // written / (written + failed), from 0 to 1; none without a board.
    std::optional<double> yield() const;
};
LineTotals totalsOf(const QList<LineRun> &runs);

struct HourCount
{
    QDateTime hour; // the local hour's start
    int written = 0;
    int failed = 0;
};
// The boards of each hour in which a run started, in time order; hours without a board are left out.
QList<HourCount> boardsPerHour(const QList<LineRun> &runs);

struct ParetoBar
{
    QString cause;
    int count = 0;
    double cumulativePercent = 0; // of all failures, this bar's and the larger ones'
};
// The failed runs counted by cause, the most frequent first (equal counts by name); a failure that
// names no cause counts as unknownCause.
QList<ParetoBar> paretoOfCauses(const QList<LineRun> &runs);
inline const QString unknownCause = QStringLiteral("unknown");
// The cause a failed run counts under in the Pareto.
QString causeOf(const LineRun &run);
