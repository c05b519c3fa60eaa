#pragma once

#include "linerun.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// What the line's runs come to: boards written and failed, and why they failed.
enum class RunKind { Written, Failed, ProtectionRemoved, Other };
// "written" and "written, not verified" wrote a board; "failed", "stopped" and "cut" did not.
// Removing the read protection is a step before a board is written, not a board.
RunKind kindOf(const LineRun &run);

inline const QString unknownCause = QStringLiteral("unknown");
// The cause a failed run counts under: a failure that names no cause counts as unknownCause.
QString causeOf(const LineRun &run);

struct LineTotals
{
    int written = 0;
    int failed = 0;
    int protectionRemoved = 0;
    // written / (written + failed), from 0 to 1; none without a board.
    std::optional<double> yield() const;
};

struct HourCount
{
    QDateTime hour; // the local hour's start
    int written = 0;
    int failed = 0;
};

struct ParetoBar
{
    QString cause;
    int count = 0;
    double cumulativePercent = 0; // of all failures, this bar's and the larger ones'
};

// The runs counted in one pass, as they are added: the totals, the boards of each local hour, and
// the failures by cause.
class LineTally
{
public:
    void add(const LineRun &run);

    const LineTotals &totals() const { return m_totals; }
    // The hours in which a board was written or failed, in time order; hours without one are left out.
    QList<HourCount> boardsPerHour() const;
    // The causes, the most frequent first (equal counts by name).
    QList<ParetoBar> pareto() const;

private:
    qint64 localHourOf(const QDateTime &started);

    LineTotals m_totals;
    // By the local hour's start, in milliseconds since the epoch in local time.
    QMap<qint64, HourCount> m_hours;
    QHash<QString, int> m_causes;
    // The local time's offset from UTC by quarter hour of UTC: time zones change their offset on a
    // quarter hour, and asking the system for each run's offset would cost a file lookup each.
    QHash<qint64, qint64> m_offsetOfQuarter;
};
