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
    int succeeded() const; // boards written
    int failed() const;    // runs that failed, of either kind
    int size() const;
    bool lastSucceeded() const; // false without runs

    // A run's cell, index 0 the oldest: "3", "✓ written", "14:03:22", "12.4 s".
    QString cell(int index, Column column) const;
    // "7 written, 1 failed".
    QString countText() const;

private:
    QList<Run> m_runs;
};

// The mark for a run's outcome, readable without colour: "✓ written" or "✗ failed".
QString outcomeMark(bool succeeded);
// The same for a run that lifted read protection: "✓ read protection removed".
QString protectionRemovalMark(bool succeeded);

} // namespace console
