/*
 * Keeps runs in the order they ended and groups them into boards as they are added, so the counts
 * and the title are worked out from two lists on demand. Adding a run decides whether the next one
 * opens a new board, and a reported board change overrides that decision. Runs are stored from
 * index 0 but shown from 1.
 */
#include "runhistory.h"

#include "timeleft.h"

#include <QCoreApplication>

#include <algorithm>

namespace console {

void RunHistory::add(const Run &run)
{
    // The first run also opens a board, since the state starts as NewBoard; the call to last()
    // below relies on that.
    if (m_nextRun == NextRun::NewBoard)
        m_boards.append(Board{});
    m_runs.append(run);
    Board &board = m_boards.last();
    board.lastRun = int(m_runs.size()) - 1;
    // Lifting read protection can succeed without writing the board, so the next run still belongs
    // to it. A failed write, a successful removal and a successful write make three runs but one
    // written board.
    const bool written = run.succeeded && !run.protectionRemoval;
    board.written = board.written || written;
    m_nextRun = written ? NextRun::NewBoard : NextRun::SameBoard;
}

void RunHistory::boardChanged()
{
    m_nextRun = NextRun::NewBoard;
}

int RunHistory::boardsWritten() const
{
    return int(std::count_if(m_boards.cbegin(), m_boards.cend(), [](const Board &board) { return board.written; }));
}

int RunHistory::boardsNotWritten() const
{
    return int(m_boards.size()) - boardsWritten();
}

int RunHistory::succeeded() const
{
    return int(std::count_if(m_runs.cbegin(), m_runs.cend(),
                             [](const Run &run) { return run.succeeded && !run.protectionRemoval; }));
}

int RunHistory::failed() const
{
    // Counts failed removals too, while succeeded() leaves out successful ones, so the two may add
    // up to less than size().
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
    QString text = QCoreApplication::translate("RunHistory", "%n boards written", nullptr, boardsWritten());
    if (boardsNotWritten() > 0) {
        // Named by their last runs, the latest few: where they are in the history.
        constexpr int runsNamed = 3;
        QStringList runs;
        for (const Board &board : m_boards) {
            if (!board.written)
                runs << QString::number(board.lastRun + 1);
        }
        // With last runs 1, 2, 4, 6 and 7 the list becomes "…, 4, 6, 7".
        if (runs.size() > runsNamed)
            runs = QStringList{QStringLiteral("\u2026")} + runs.mid(runs.size() - runsNamed);
        const QString notWritten = QCoreApplication::translate("RunHistory", "%n not yet (run %1)", nullptr,
                                                               boardsNotWritten())
                                       .arg(runs.join(QStringLiteral(", ")));
        text = QCoreApplication::translate("RunHistory", "%1, %2", "boards written, boards not yet").arg(text, notWritten);
    }
    // A board has at least one run, so equal counts mean that each run wrote its own board and the
    // run count would add nothing. An empty history also ends here.
    if (size() == boardsWritten())
        return text;
    const QString attempts =
        QCoreApplication::translate("RunHistory", "%n runs, %1 failed", nullptr, size()).arg(failed());
    return QCoreApplication::translate("RunHistory", "%1 \u00b7 %2", "boards, then runs").arg(text, attempts);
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
