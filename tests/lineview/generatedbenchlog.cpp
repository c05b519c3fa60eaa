/*
 * Makes up a bench log of synthetic runs and tallies their outcomes as it goes, so that a reader
 * of the text can be checked against the counts. One seeded generator feeds every draw in turn, so
 * adding, dropping or reordering a draw changes the values that follow it.
 */
#include "generatedbenchlog.h"

#include "benchlog.h"

#include <random>

namespace {

const char *const causes[] = {"no-answer", "read-protected", "nack", "unplugged", "oversize", "port-missing",
                              "permission", "port-busy", "unknown-device", "firmware-changed", ""};
// Failure texts that a plain split on commas and line ends would get wrong.
const char *const failures[] = {"Failed to init device.", "-5 V on the board, \"check\" the supply",
                                "=HYPERLINK(\"x\")", "first line\r\nsecond line", "@twice, \"\"quoted\"\""};

} // namespace

GeneratedBenchLog generateBenchLog(int runs, quint32 seed, const QDateTime &start, int spacingSeconds)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> causeIndex(0, int(std::size(causes)) - 1);
    std::uniform_int_distribution<int> failureIndex(0, int(std::size(failures)) - 1);
    std::uniform_int_distribution<int> portIndex(0, 23);
    GeneratedBenchLog log;
    std::string text = runlog::benchLogHeader();
    text.reserve(size_t(runs) * 330);
    for (int i = 0; i < runs; ++i) {
        // Widened before multiplying, since the run number times the spacing can exceed an int.
        const QDateTime started = start.addSecs(qint64(i) * spacingSeconds);
        runlog::BenchLine line;
        line.started = started.toString(Qt::ISODate).toStdString();
        line.centiseconds = 1500 + percent(random) * 10;
        line.port = "/dev/ttyUSB" + std::to_string(portIndex(random));
        // Skips the 11 characters of "/dev/ttyUSB", so port 7 gets location 1-1.7; another prefix
        // needs another offset.
        line.adapterLocation = "1-1." + line.port.substr(11);
        line.deviceId = "0x0410";
        line.deviceName = "STM32F10xxx Medium-density";
        const bool second = percent(random) < 20;
        line.firmware = second ? "app-1.3.bin" : "app-1.2.bin";
        line.firmwareBytes = second ? 61440 : 60416;
        line.firmwareSha256 = std::string(64, second ? 'b' : 'a');
        // Named as the consoles name their records.
        line.record = QStringLiteral("/home/operator/.local/state/quellart/runs/run-%1-%2.log")
                          .arg(i, 9, 10, QLatin1Char('0'))
                          .arg(started.toString(QStringLiteral("yyyyMMdd-HHmmss")))
                          .toStdString();
        // One roll decides the result: 0-69 written, 70-74 written but not verified, 75-77
        // protection removed, 78-92 failed, 93-96 stopped, 97-99 cut.
        const int roll = percent(random);
        if (roll < 70) {
            line.result = "written";
            ++log.written;
        } else if (roll < 75) {
            line.result = "written, not verified";
            ++log.written;
        } else if (roll < 78) {
            line.result = "read protection removed";
            ++log.protectionRemoved;
        } else {
            line.result = roll < 93 ? "failed" : roll < 97 ? "stopped" : "cut";
            // Only a failed run draws a cause; stopped and cut runs repeat their result as the
            // cause, and count as failures too.
            line.cause = line.result == "failed" ? causes[causeIndex(random)] : line.result;
            line.failure = failures[failureIndex(random)];
            ++log.failed;
            // A run without a cause is tallied as unknown, while its line keeps the cause empty.
            ++log.failuresByCause[line.cause.empty() ? QStringLiteral("unknown") : QString::fromStdString(line.cause)];
        }
        // A prefix test, so both written results match.
        if (line.result.rfind("written", 0) == 0)
            line.bytesWritten = line.bytesVerified = line.firmwareBytes;
        text += runlog::benchLogLine(line);
        if (i == 0)
            log.first = started;
        // Ends up as the start of the last run, not its finish; with zero runs it is never set.
        log.last = started;
    }
    log.text = QByteArray::fromStdString(text);
    return log;
}
