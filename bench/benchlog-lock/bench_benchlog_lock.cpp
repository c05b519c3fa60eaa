// Eight consoles ending at once, as on a bench with eight boards: eight forked writers wait on one
// pipe, which closes to release them together, and each appends its run's line to the same bench
// log with the append the relay uses. Repeated for ROUNDS rounds (200 by default). The log is then
// read back as RFC 4180: every line must be whole and each writer's line of each round there once.
// Prints how long the writers waited for the lock (p50, p99, max) and how far apart their releases
// were; exits 1 when a line is mixed, cut or lost.
// Usage: bench_benchlog_lock [ROUNDS]   (bench/benchlog-lock/run builds and runs it)

#include "benchlog.h"
#include "csvtable.h"
#include "monotonicms.h"

#include <QByteArray>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int writers = 8;

// What a writer reports back: when it was released and how long it waited for the lock.
struct Report
{
    double releasedAtMs = 0;
    double lockWaitMs = 0;
    bool appended = false;
};

runlog::BenchLine lineOf(int round, int writer)
{
    runlog::BenchLine line;
    line.started = "2026-12-16T18:20:05+01:00";
    line.centiseconds = 2641;
    line.result = "written";
    line.port = "/dev/ttyUSB" + std::to_string(writer);
    line.adapterLocation = "1-1." + std::to_string(writer);
    line.deviceId = "0x0410";
    line.deviceName = "STM32F10xxx Medium-density";
    // As long as a deep path makes it, with a comma and quotes to be quoted.
    line.firmware = "/home/bench/firmware, \"release\"/" + std::string(180, 'v') + "/app.bin";
    line.firmwareBytes = 65536;
    line.firmwareSha256 = std::string(64, 'a');
    line.bytesWritten = 65536;
    line.bytesVerified = 65536;
    line.failure = std::to_string(round) + "/" + std::to_string(writer);
    line.record = "/home/bench/.local/state/quellart/runs/run-000000001-20261216-182005.log";
    return line;
}

// The row read back is the line its writer made, field for field; the failure field names the
// round and the writer.
bool isWhole(const QStringList &row, qsizetype failureColumn)
{
    const QStringList place = row.value(failureColumn).split(u'/');
    if (place.size() != 2)
        return false;
    const std::string text = runlog::benchLogLine(lineOf(place.at(0).toInt(), place.at(1).toInt()));
    const std::optional<QList<QStringList>> alone = readCsv(QByteArray::fromStdString(text));
    return alone && alone->constFirst() == row;
}

double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(fraction * double(values.size())))];
}

} // namespace

int main(int argc, char *argv[])
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    QTemporaryDir folder;
    if (!folder.isValid())
        return 2;
    const std::string log = QFile::encodeName(folder.filePath(QStringLiteral("bench.csv"))).toStdString();

    std::vector<double> waits;
    std::vector<double> releaseSpreads;
    int failedAppends = 0;
    for (int round = 0; round < rounds; ++round) {
        int release[2];
        int reports[2];
        if (pipe(release) != 0 || pipe(reports) != 0)
            return 2;
        std::vector<pid_t> children;
        for (int writer = 0; writer < writers; ++writer) {
            const pid_t child = fork();
            if (child < 0)
                return 2;
            if (child == 0) {
                close(release[1]);
                close(reports[0]);
                char go;
                (void)!read(release[0], &go, 1);
                Report report;
                report.releasedAtMs = runlog::monotonicMs<double>();
                const runlog::Appended appended = runlog::appendToBenchLog(log, lineOf(round, writer));
                report.lockWaitMs = appended.lockWaitMs;
                report.appended = appended.problem.empty();
                // Smaller than PIPE_BUF: each report arrives whole.
                (void)!write(reports[1], &report, sizeof report);
                _exit(0);
            }
            children.push_back(child);
        }
        close(release[0]);
        close(reports[1]);
        close(release[1]);
        double firstRelease = 1e300;
        double lastRelease = 0;
        Report report;
        while (read(reports[0], &report, sizeof report) == ssize_t(sizeof report)) {
            waits.push_back(report.lockWaitMs);
            failedAppends += report.appended ? 0 : 1;
            firstRelease = std::min(firstRelease, report.releasedAtMs);
            lastRelease = std::max(lastRelease, report.releasedAtMs);
        }
        close(reports[0]);
        for (pid_t child : children)
            waitpid(child, nullptr, 0);
        releaseSpreads.push_back(lastRelease - firstRelease);
    }

    QFile written(QString::fromStdString(log));
    const std::optional<QList<QStringList>> rows =
        written.open(QIODevice::ReadOnly) ? readCsv(written.readAll()) : std::nullopt;
    QSet<QString> seen;
    qsizetype cutLines = 0;
    if (rows) {
        const qsizetype failure = rows->constFirst().indexOf(QStringLiteral("failure"));
        for (qsizetype i = 1; i < rows->size(); ++i) {
            if (isWhole(rows->at(i), failure))
                seen.insert(rows->at(i).at(failure));
            else
                ++cutLines;
        }
    }
    const int expected = rounds * writers;
    std::printf("rounds %d, %d writers each: %d lines expected, %lld read back whole, %lld mixed or cut, %d appends "
                "failed%s\n",
                rounds, writers, expected, static_cast<long long>(seen.size()), static_cast<long long>(cutLines),
                failedAppends, rows ? "" : "; the log is not valid CSV");
    std::printf("writers of a round released within %.2f ms of each other (median round), %.2f ms (widest)\n",
                percentile(releaseSpreads, 0.5), percentile(releaseSpreads, 1.0));
    if (!waits.empty())
        std::printf("lock wait: p50 %.3f ms, p99 %.3f ms, max %.3f ms\n", percentile(waits, 0.5),
                    percentile(waits, 0.99), percentile(waits, 1.0));
    return rows && seen.size() == expected && cutLines == 0 && failedAppends == 0 ? 0 : 1;
}
