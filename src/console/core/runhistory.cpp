#include "runhistory.h"

#include "timeleft.h"

#include <QCoreApplication>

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

QString RunHistory::cell(int index, Column column) const
{
    const Run &run = m_runs.at(index);
    switch (column) {
    case Number:
        return QString::number(index + 1);
    case Outcome:
        return run.protectionRemoval ? protectionRemovalMark(run.succeeded) : outcomeMark(run.succeeded);
    case EndedAt:
        return run.endedAt.toString(QStringLiteral("HH:mm:ss"));
    case Duration:
        return durationText(run.elapsedMs);
    case ColumnCount:
        break;
    }
    return {};
}

QString RunHistory::countText() const
{
    return QCoreApplication::translate("RunHistory", "%1 written, %2 failed").arg(succeeded()).arg(failed());
}

QString protectionRemovalMark(bool succeeded)
{
    return succeeded ? QCoreApplication::translate("RunHistory", "✓ read protection removed")
                     : QCoreApplication::translate("RunHistory", "✗ read protection not removed");
}

QString outcomeMark(bool succeeded)
{
    return succeeded ? QCoreApplication::translate("RunHistory", "✓ written")
                     : QCoreApplication::translate("RunHistory", "✗ failed");
}

} // namespace console
