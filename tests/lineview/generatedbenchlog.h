#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>

// A bench log of many runs, made from a seeded generator, with what it holds counted as it is made:
// the truth that the line view's counts are checked against, known without the line view's code.
struct GeneratedBenchLog
{
    QByteArray text;
    int written = 0;
    int failed = 0;
    int protectionRemoved = 0;
    QMap<QString, int> failuresByCause; // a failure without a cause under "unknown"
    QDateTime first;
    QDateTime last;
};

// runs lines, one every spacingSeconds from start, in the consoles' own format and written by their
// own code; some failures' texts hold commas, quotes, line ends and formula signs.
GeneratedBenchLog generateBenchLog(int runs, quint32 seed, const QDateTime &start, int spacingSeconds = 1);
