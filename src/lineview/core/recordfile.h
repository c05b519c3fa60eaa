#pragma once

#include <QString>

// A run's record read for showing: without following a link, only while it is a regular file, and
// no more than sizeLimit of it, so that a record in a strange state cannot stall or swell the view.
struct RecordText
{
    QString text;
    QString problem; // why it cannot be shown, or that only its beginning is; empty otherwise
};
RecordText readRecord(const QString &path);
constexpr qint64 recordSizeLimit = 4 << 20;
