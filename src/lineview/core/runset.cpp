#include "runset.h"

#include <algorithm>

bool RunSet::add(const LineRun &run)
{
    if (!run.runId.isEmpty()) {
        if (m_runIds.contains(run.runId))
            return false;
        m_runIds.insert(run.runId);
    }
    m_runs.push_back(run);
    return true;
}

int RunSet::add(const QList<LineRun> &runs)
{
    int added = 0;
    for (const LineRun &run : runs)
        added += add(run) ? 1 : 0;
    return added;
}

void RunSet::dropBenchLogOf(const QString &station)
{
    m_runs.erase(std::remove_if(m_runs.begin(), m_runs.end(),
                                [&station](const LineRun &run) { return run.runId.isEmpty() && run.station == station; }),
                 m_runs.end());
}
