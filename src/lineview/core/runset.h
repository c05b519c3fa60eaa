#pragma once

#include "linerun.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <array>
#include <limits>

// The runs the line view knows: this station's bench log and the line's results from the broker in
// one set. The broker delivers a result at least once, so a run it repeats is kept once, by run id.
// Kept compact, a third of a LineRun each: the texts that runs repeat (station, result, port,
// firmware, cause...) once in a table, and the numbers without their optional's padding, so that
// 100,000 runs take some 14 MB rather than 40. A run is handed out as a LineRun again.
class RunSet
{
public:
    // False when a run of the same run id is there already.
    bool add(const LineRun &run);
    // Adds each, with the same rule; returns how many were new.
    int add(const QList<LineRun> &runs);
    // Forgets the runs of one station's bench log, read again from its start; runs with an id stay.
    // The kept runs' indices change.
    void dropBenchLogOf(const QString &station);

    qsizetype size() const { return m_runs.size(); }
    LineRun at(qsizetype index) const;

private:
    enum Text {
        Station, Result, Port, AdapterLocation, AdapterSerial, DeviceId, DeviceName, Firmware, FirmwareSha256,
        Failure, Cause, TextCount
    };
    static constexpr qint64 none = std::numeric_limits<qint64>::min();
    struct Stored
    {
        qint64 startedMs = none; // UTC
        qint64 centiseconds = none;
        qint64 firmwareBytes = none;
        qint64 bytesWritten = none;
        qint64 bytesVerified = none;
        std::array<quint32, TextCount> texts{};
        QString runId;  // one run's own: not worth a place in the table
        QString record;
    };
    quint32 textIndex(Text column, const QString &text);

    QList<Stored> m_runs;
    // Index 0 is the empty text.
    QList<QString> m_texts{QString()};
    QHash<QString, quint32> m_textIndex;
    // Each column's last text: runs one after the other mostly repeat it, found without hashing.
    std::array<quint32, TextCount> m_lastText{};
    QSet<QString> m_runIds;
};
