#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

namespace console {

// The runs one console has made, for its history list and its title.
class RunHistory
{
public:
    struct Run
    {
        bool succeeded = false;
        QTime endedAt;
        qint64 elapsedMs = 0;
        bool protectionRemoval = false; // lifted the chip's read protection rather than writing it
    };

    // The history's columns, each a cell of text per run.
    enum Column { Number, Outcome, EndedAt, Duration, ColumnCount };

    void add(const Run &run);
    // Another board is on the port from the next run on, whatever became of the one before: it was
    // unplugged during its run, or another was plugged in.
    void boardChanged();
    int succeeded() const; // writes that succeeded
    int failed() const;    // runs that failed, of either kind
    int size() const;
    bool lastSucceeded() const; // false without runs
    int boardsWritten() const;
    int boardsNotWritten() const;

    // A run's cell, index 0 the oldest: "3", "✓ written", "14:03:22", "12.4 s".
    QString cell(int index, Column column) const;
    // Boards, and the runs where they are not the same: "3 boards written, 1 not yet (run 5) · 6 runs,
    // 2 failed". A board not written stays named by its last run until a run writes it.
    QString countText() const;

private:
    // A board is the one on the port from its first run until a run writes it, or until the window
    // learns that another board is there (boardChanged): a failed run written again from this
    // console is a second try on the same board, and so is lifting its read protection.
    struct Board
    {
        int lastRun = 0; // index of its latest run
        bool written = false;
    };
    enum class NextRun { NewBoard, SameBoard };

    QList<Run> m_runs;
    QList<Board> m_boards;
    NextRun m_nextRun = NextRun::NewBoard;
};

// The mark for a run's outcome, readable without colour: "✓ written" or "✗ failed".
QString outcomeMark(bool succeeded);
// The same for a run that lifted read protection: "✓ read protection removed".
QString protectionRemovalMark(bool succeeded);

} // namespace console
