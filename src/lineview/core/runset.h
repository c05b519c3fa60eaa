#pragma once

#include "linerun.h"

#include <QList>
#include <QSet>
#include <QString>

#include <deque>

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
    // Pointers to the runs that were kept are no longer valid.
    void dropBenchLogOf(const QString &station);

    // A deque, so that a run stays where it is while others are added: the view keeps pointers to
    // the runs it shows, and 100,000 runs are never copied into a larger array.
    const std::deque<LineRun> &runs() const { return m_runs; }

private:
    std::deque<LineRun> m_runs;
    QSet<QString> m_runIds;
};
