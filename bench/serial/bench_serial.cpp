// What a serial number adds to each board's run, for a 1 MiB image: reading the template, copying
// it, patching the number and its CRC-32 in, hashing the written bytes, writing the private copy
// in its own folder and removing both after the run. Then, apart, what taking and settling a number
// in the station's ledger costs, which waits for the disk (fsync) and so depends on it. Prints the
// median, p90 and max of each over ROUNDS boards; exits 1 when the copy's median is over 20 ms, or
// when a copy does not hold its number.
// Usage: bench_serial [ROUNDS]   (default 200; bench/serial/run builds and runs it)

#include "boardcopy.h"
#include "monotonicms.h"
#include "serialledger.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr long long imageBytes = 1024 * 1024;
constexpr double targetMedianMs = 20;

struct Spread
{
    double median, p90, most;
};

Spread spreadOf(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times[times.size() * 9 / 10], times.back()};
}

} // namespace

int main(int argc, char *argv[])
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    QTemporaryDir folder;
    const std::string work = QFile::encodeName(folder.path()).toStdString();
    QByteArray image(imageBytes, '\xff');
    for (qsizetype i = 0; i < imageBytes - 4096; ++i)
        image[i] = char(i * 7 + (i >> 9));
    const std::string templatePath = work + "/board.bin";
    QFile file(QString::fromStdString(templatePath));
    if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size())
        return 2;
    file.close();

    serialnumber::Numbering numbering;
    numbering.format = *serialnumber::readFormat("ascii-dec:10").format;
    numbering.offset = std::uint64_t(imageBytes - 64);
    numbering.crc32Offset = std::uint64_t(imageBytes - 4);
    numbering.first = 1;
    numbering.last = 9999999999ULL;

    std::vector<double> copyMs, ledgerMs;
    serialnumber::SerialLedger ledger(serialnumber::SerialLedger::pathFor(work, "bench"));
    for (int round = 0; round < rounds; ++round) {
        const double ledgerFrom = runlog::monotonicMs<double>();
        const serialnumber::SerialLedger::Take taken = ledger.take(numbering, std::nullopt, "/dev/pts/0");
        if (!taken.number || !ledger.settle(*taken.number, true).empty()) {
            std::fprintf(stderr, "the ledger: %s\n", taken.problem.c_str());
            return 1;
        }
        ledgerMs.push_back(runlog::monotonicMs<double>() - ledgerFrom);

        const double copyFrom = runlog::monotonicMs<double>();
        std::string templateSha, copyPath;
        {
            serialnumber::PrivateCopy copy(work);
            const serialnumber::BoardCopy board =
                serialnumber::makeBoardCopy(templatePath, -1, numbering, *taken.number, copy, templateSha);
            if (!board.problem.empty()) {
                std::fprintf(stderr, "the copy: %s\n", board.problem.c_str());
                return 1;
            }
            copyPath = board.path;
            if (round == 0) {
                QFile written(QString::fromStdString(board.path));
                if (!written.open(QIODevice::ReadOnly)
                    || written.readAll().mid(numbering.offset, 10) != QByteArray("0000000001")) {
                    std::fprintf(stderr, "the copy does not hold its number\n");
                    return 1;
                }
            }
        }
        copyMs.push_back(runlog::monotonicMs<double>() - copyFrom);
    }
    const Spread copy = spreadOf(copyMs), taking = spreadOf(ledgerMs);
    std::printf("boards: %d, image: %lld bytes\n", rounds, imageBytes);
    std::printf("copy, patch, hash, write, remove: median %.2f ms, p90 %.2f ms, max %.2f ms (target: median <= %.0f ms)\n",
                copy.median, copy.p90, copy.most, targetMedianMs);
    std::printf("ledger take + settle (two fsyncs): median %.2f ms, p90 %.2f ms, max %.2f ms\n", taking.median,
                taking.p90, taking.most);
    return copy.median <= targetMedianMs ? 0 : 1;
}
