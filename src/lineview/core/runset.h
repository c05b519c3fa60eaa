#pragma once

#include "linerun.h"

#include <QList>
#include <QSet>
#include <QString>

// The runs the line view knows: this station's bench log and the line's results from the broker in
// one set. The broker delivers a result at least once, so a run it repeats is kept once, by run id.
class RunSet
{
public:
    // False when a run of the same run id is there already.
    bool add(const LineRun &run);
    // Adds each, with the same rule; returns how many were new.
    int add(const QList<LineRun> &runs);
    // Forgets the runs of one station's bench log, read again from its start; runs with an id stay.
    void dropBenchLogOf(const QString &station);

    const QList<LineRun> &runs() const { return m_runs; }

private:
    QList<LineRun> m_runs;
    QSet<QString> m_runIds;
};
