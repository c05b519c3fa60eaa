#pragma once

#include "linerun.h"

#include <QDateTime>
#include <QList>
#include <QString>

// Which runs the line view counts: those started in [from, to), of one firmware and one station
// where these are named (an empty name: all).
struct RunFilter
{
    QDateTime from;
    QDateTime to;
    QString firmware;       // the firmware file's name
    QString firmwareSha256; // with its SHA-256, as a name alone may stand for different images
    QString station;
};

struct TimeRange
{
    QDateTime from;
    QDateTime to;
};

// The local day of now, from midnight to midnight.
TimeRange today(const QDateTime &now);
// The shift now is in, of three eight-hour shifts a day starting at 06:00, 14:00 and 22:00 local
// time; the night shift runs past midnight into the next day.
TimeRange thisShift(const QDateTime &now);

// Tells the runs a filter keeps; its times are turned into numbers once, for the many runs it is
// asked about (a local time asks the system for its offset each time it is compared).
class RunSelector
{
public:
    explicit RunSelector(const RunFilter &filter);
    bool keeps(const LineRun &run) const;

private:
    RunFilter m_filter;
    qint64 m_fromMs;
    qint64 m_toMs;
};
