#pragma once

#include "linerun.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <array>

// The bench log's text as runs. The columns are found by the header's names, so that a log written
// before a column was added (one without "cause") and one written after (with "serial", say) read
// alike: a column the header does not name stays empty, one the parser does not know is skipped.
// Fed in pieces as the log grows: a line is taken only once its line end is there, so a line still
// being appended, or cut short, waits for the rest.
class BenchLogParser
{
public:
    explicit BenchLogParser(QString station);

    // Takes the whole lines of text (the piece after the last whole line is kept for the next call)
    // and returns their runs.
    QList<LineRun> feed(const QByteArray &text);
    // Bytes held back because their line has not ended yet.
    qsizetype pendingBytes() const { return m_pending.size(); }

private:
    enum Column {
        Started, Seconds, Result, Port, AdapterLocation, AdapterSerial, DeviceId, DeviceName, Firmware,
        FirmwareBytes, FirmwareSha256, BytesWritten, BytesVerified, Failure, Cause, Record, ColumnCount
    };
    // Where the fields of one line begin and end in the text, and whether each was quoted.
    struct Field
    {
        qsizetype from = 0;
        qsizetype to = 0;
        bool quoted = false;
    };

    qsizetype parseLines(const char *text, qsizetype size, QList<LineRun> &runs);
    void takeHeader(const char *text, const QList<Field> &fields);
    LineRun run(const char *text, const QList<Field> &fields);
    QString fieldText(const char *text, const Field &field);
    // One shared copy of each text that many runs repeat (the firmware, its SHA-256, the port...),
    // so that 100,000 runs hold each once.
    QString shared(const QString &text);

    QString m_station;
    QByteArray m_pending;
    bool m_headerSeen = false;
    // For each of the header's columns, the field it is, or -1 for one not known here.
    QList<int> m_columnOf;
    QHash<QString, QString> m_shared;
};
