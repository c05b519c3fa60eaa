#pragma once

#include <QDateTime>
#include <QString>

// A port's live state as the line view shows it in its row: from the line's broker
// (<prefix>/<station>/ports/<port level>, retained) or, for this station, from the runtime line folder.
struct PortLive
{
    enum class Phase { Idle, Writing, Done };
    QString station;
    QString port;       // the port's path where the message names it, else its topic level
    Phase phase = Phase::Idle;
    int percent = 0;    // Writing: 0 to 100
    QString result;     // Done: the verdict, as the bench log words it
    QString runId;      // Done: the run whose result it is
    QDateTime seen;     // when the view learnt this state
};
