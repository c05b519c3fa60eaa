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

bool matches(const LineRun &run, const RunFilter &filter);
QList<LineRun> filtered(const QList<LineRun> &runs, const RunFilter &filter);
