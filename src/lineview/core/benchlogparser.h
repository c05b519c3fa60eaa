#pragma once

#include "linerun.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>

// The bench log's text as runs. The columns are found by the header's names, so that a log written
// before a column was added (one without "cause") and one written after (with "serial", say) read
// alike: a column the header does not name stays empty, one the parser does not know is skipped.
// Given the log in pieces as it grows: a line is taken only once its line end is there, so a line
// still being appended, or cut short, waits for the rest.
class BenchLogParser
{
public:
    explicit BenchLogParser(QString station);

    // Appends the runs of the whole lines at the start of text to runs, and returns how many bytes
    // those lines take: the rest, a line not ended yet, is to be given again with what follows it.
    qsizetype parse(QByteArrayView text, QList<LineRun> &runs);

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

    void takeHeader(const char *text, const QList<Field> &fields);
    LineRun run(const char *text, const QList<Field> &fields);
    QString fieldText(const char *text, const Field &field);
    // The field's text, the same QString as the column's last one where the bytes are the same:
    // runs repeat their station, result, port, firmware... and share one copy of each, made once.
    QString columnText(int column, const char *text, const Field &field);

    QString m_station;
    bool m_headerSeen = false;
    // For each of the header's columns, the field it is, or -1 for one not known here.
    QList<int> m_columnOf;
    std::array<QByteArray, ColumnCount> m_lastBytes;
    std::array<QString, ColumnCount> m_lastText;
};
