// How often the console stops a write whose image is larger than the chip's flash before the chip
// is erased: each round writes 128 KiB + 1 byte onto a fresh simulated chip (128 KiB of flash,
// bytes paced as a UART at BAUD, 57600 as the tool sets, 0 for no pacing at all) through the relay
// and the console's window, and looks in the chip's log for an erase.
// Usage: bench_oversize [ROUNDS [BAUD]]   (bench/oversize/run sets it up)

#include "consolewindow.h"
#include "relayedrun.h"
#include "simulatedchip.h"
#include "toolparams.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int rounds = argc > 1 ? QByteArray(argv[1]).toInt() : 20;
    const int baud = argc > 2 ? QByteArray(argv[2]).toInt() : 57600;
    QTemporaryDir files;
    const QString firmwarePath = files.filePath(QStringLiteral("too-large.bin"));
    QFile firmware(firmwarePath);
    if (!files.isValid() || !firmware.open(QIODevice::WriteOnly)
        || firmware.write(QByteArray(128 * 1024 + 1, '\x5a')) != 128 * 1024 + 1)
        return 1;
    firmware.close();

    int avoided = 0;
    int done = 0;
    for (int round = 0; round < rounds; ++round) {
        SimulatedChip::Options options;
        options.baud = baud;
        SimulatedChip chip(options);
        if (!chip.start()) {
            std::fprintf(stderr, "%s\n", qPrintable(chip.errorString()));
            return 1;
        }
        const QStringList arguments = flashjob::toolArguments(firmwarePath, chip.portPath());
        RelayedRun run(chip.toolPath(), arguments);
        ConsoleWindow console(chip.toolPath(), arguments, run.windowSocket());
        QSignalSpy ended(&console, &ConsoleWindow::toolEnded);
        console.show();
        if (!ended.wait(120000)) {
            std::fprintf(stderr, "round %d: the run did not end\n", round + 1);
            return 1;
        }
        const bool erased = chip.modemLog().contains(QStringLiteral("ERASE"));
        avoided += erased ? 0 : 1;
        ++done;
        const QString verdict = console.findChild<QLabel *>(QStringLiteral("verdict"))->text().section(u'\n', 0, 0);
        std::printf("round %2d: %-10s %s\n", round + 1, erased ? "erased" : "not erased", qPrintable(verdict));
    }
    std::printf("erase avoided in %d of %d rounds\n", avoided, done);
    return 0;
}
