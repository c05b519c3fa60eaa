#pragma once

#include "benchlogparser.h"

#include <QList>
#include <QString>

#include <optional>
#include <sys/types.h>

// This station's bench log, read as it grows: each read takes only what was appended since the last.
// The log is the user's own and the consoles append to it under a lock they wait for: it is read
// without any lock, opened without following a link, and only while it is a regular file.
class BenchLogFile
{
public:
    BenchLogFile(QString path, QString station);

    struct Read
    {
        QList<LineRun> runs;
        // The log was replaced or cut shorter: runs are the whole log, and what was read before is gone.
        bool fromStart = false;
        QString problem; // why the log cannot be read, in words for the user; empty when it can
        // More was appended than one read takes: read again for the rest.
        bool more = false;
    };
    // Reads what was appended, pieceSize at most, so that the runs of one read are few enough to
    // be copied where they are kept without holding the whole log twice.
    Read readNew();
    static constexpr qint64 pieceSize = 1 << 20;


    // Larger logs are read only this far; a log of a million runs is about 300 MB.
    static constexpr qint64 sizeLimit = qint64(1) << 30;
    // A line that grows longer than this without ending is no run's (a stray quote, a file of
    // zeros): it is passed over to its first line end, so that it neither holds back the lines
    // after it nor fills the memory.
    static constexpr qint64 lineLimit = 256 * 1024;

private:
    // Parses what is unread into runs, passing over lines longer than lineLimit.
    void parseUnread(QList<LineRun> &runs);

    QString m_path;
    QString m_station;
    std::optional<BenchLogParser> m_parser;
    // Read but not yet parsed: the beginning of a line whose end has not been read.
    QByteArray m_unread;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    qint64 m_offset = 0;
    // Inside a line too long, whose end has not been read yet.
    bool m_passingOver = false;
    int m_linesPassedOver = 0;
};
