// Writes a bench log of one day, from today's local midnight, and prints what it holds, counted as
// it was made: the truth a script driving the line view checks the window against.
// Usage: generate_bench_log FILE RUNS SPACING_SECONDS
// Prints "written N", "failed N", "protectionRemoved N", then "cause NAME N" for each cause of
// failure, the most frequent first and equal counts by name.

#include "generatedbenchlog.h"

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FILE RUNS SPACING_SECONDS\n", argv[0]);
        return 2;
    }
    const QDateTime midnight(QDate::currentDate(), QTime(0, 0));
    const GeneratedBenchLog log = generateBenchLog(std::atoi(argv[2]), 20261218, midnight, std::atoi(argv[3]));
    if (log.last.date() != midnight.date()) {
        std::fprintf(stderr, "%s: the runs do not fit in one day\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(log.text) != log.text.size()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    std::printf("written %d\nfailed %d\nprotectionRemoved %d\n", log.written, log.failed, log.protectionRemoved);
    QList<std::pair<QString, int>> causes;
    for (auto cause = log.failuresByCause.cbegin(); cause != log.failuresByCause.cend(); ++cause)
        causes.append({cause.key(), cause.value()});
    std::stable_sort(causes.begin(), causes.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    for (const auto &[cause, count] : causes)
        std::printf("cause %s %d\n", qPrintable(cause), count);
    return 0;
}
