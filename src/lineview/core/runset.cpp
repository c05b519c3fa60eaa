#include "runset.h"

bool RunSet::add(const LineRun &run)
{
    if (!run.runId.isEmpty()) {
        if (m_runIds.contains(run.runId))
            return false;
        m_runIds.insert(run.runId);
    }
    m_runs.append(run);
    return true;
}

int RunSet::add(const QList<LineRun> &runs)
{
    m_runs.reserve(m_runs.size() + runs.size());
    int added = 0;
    for (const LineRun &run : runs)
        added += add(run) ? 1 : 0;
    return added;
}

void RunSet::dropBenchLogOf(const QString &station)
{
    m_runs.removeIf([&station](const LineRun &run) { return run.runId.isEmpty() && run.station == station; });
}
