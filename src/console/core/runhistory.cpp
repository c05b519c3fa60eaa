#include "runhistory.h"

#include "timeleft.h"

#include <algorithm>

namespace console {

void RunHistory::add(const Run &run)
{
    m_runs.append(run);
}

int RunHistory::succeeded() const
{
    return int(std::count_if(m_runs.cbegin(), m_runs.cend(),
                             [](const Run &run) { return run.succeeded && !run.protectionRemoval; }));
}

int RunHistory::failed() const
{
    return int(std::count_if(m_runs.cbegin(), m_runs.cend(), [](const Run &run) { return !run.succeeded; }));
}

int RunHistory::size() const
{
    return int(m_runs.size());
}

bool RunHistory::lastSucceeded() const
{
    return !m_runs.isEmpty() && m_runs.constLast().succeeded;
}

QStringList RunHistory::lines() const
{
    QStringList lines;
    for (qsizetype index = 0; index < m_runs.size(); ++index) {
        const Run &run = m_runs.at(index);
        lines << QStringLiteral("%1  %2  %3  %4")
                     .arg(index + 1)
                     .arg(run.protectionRemoval ? protectionRemovalMark(run.succeeded) : outcomeMark(run.succeeded),
                          run.endedAt.toString(QStringLiteral("HH:mm:ss")),
                          durationText(run.elapsedMs));
    }
    return lines;
}

QString RunHistory::countText() const
{
    return QStringLiteral("%1 written, %2 failed").arg(succeeded()).arg(failed());
}

QString protectionRemovalMark(bool succeeded)
{
    return succeeded ? QStringLiteral("\u2713 read protection removed")
                     : QStringLiteral("\u2717 read protection not removed");
}

QString outcomeMark(bool succeeded)
{
    return succeeded ? QStringLiteral("\u2713 written") : QStringLiteral("\u2717 failed");
}

} // namespace console
