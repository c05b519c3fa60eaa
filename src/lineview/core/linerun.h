#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// One board's run as the line view counts it: a line of this station's bench log, or a result the
// line's broker delivered. Both carry the same facts under the same names (the bench log's columns,
// the message's keys); a fact that is not known is empty.
struct LineRun
{
    QString station;    // the station file's name; this station's own name for its bench log's lines
    QString runId;      // empty for a bench log line: the bench log has no run id
    QDateTime started;  // invalid where the line did not say
    std::optional<double> seconds;
    QString result;     // "written", "written, not verified", "read protection removed", "failed", "stopped", "cut"
    QString port;
    QString adapterLocation;
    QString adapterSerial;
    QString deviceId;
    QString deviceName;
    QString firmware;
    std::optional<qint64> firmwareBytes;
    QString firmwareSha256;
    std::optional<qint64> bytesWritten;
    std::optional<qint64> bytesVerified;
    QString failure;
    QString cause;      // one word, empty for a success
    QString record;     // the run's record on the station's PC
};
