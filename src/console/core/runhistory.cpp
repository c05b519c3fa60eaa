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

QStringList RunHistory::lines() const
{
    const auto markOf = [](const Run &run) {
        return run.protectionRemoval ? protectionRemovalMark(run.succeeded) : outcomeMark(run.succeeded);
    };
    // Every column starts where it does on the other lines: numbers right-aligned to the widest, marks
    // padded to the longest, whatever the number of runs.
    const int numberWidth = int(QString::number(m_runs.size()).size());
    qsizetype markWidth = 0;
    for (const Run &run : m_runs)
        markWidth = std::max(markWidth, markOf(run).size());
    QStringList lines;
    for (qsizetype index = 0; index < m_runs.size(); ++index) {
        const Run &run = m_runs.at(index);
        lines << QStringLiteral("%1  %2  %3  %4")
                     .arg(index + 1, numberWidth)
                     .arg(markOf(run).leftJustified(markWidth), run.endedAt.toString(QStringLiteral("HH:mm:ss")),
                          durationText(run.elapsedMs));
    }
    return lines;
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
