// The line view opening a bench log: from the window's construction to its first paint with every
// run counted, and the process's peak resident memory at the end.
// Usage: bench_line_view --generate FILE [RUNS]   writes a bench log of RUNS lines (default 100,000)
//        bench_line_view FILE                      opens FILE and measures
// The log is written by a process of its own, so that the text made for it is not in the peak.

#include "filterbar.h"
#include "generatedbenchlog.h"
#include "linewindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimeZone>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>

namespace {

// The log's runs start here, one a second, written with the zone's offset as the consoles write them.
const QDateTime logStart(QDate(2026, 12, 1), QTime(6, 0), QTimeZone(3600));

int generate(const QString &path, int runs)
{
    const GeneratedBenchLog log = generateBenchLog(runs, 20261218, logStart);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(log.text) != log.text.size()) {
        std::fprintf(stderr, "bench_line_view: cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("generated %d runs, %lld bytes: %d written, %d failed\n", runs, qint64(log.text.size()), log.written,
                log.failed);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() >= 3 && arguments.at(1) == QLatin1String("--generate"))
        return generate(arguments.at(2), arguments.size() > 3 ? arguments.at(3).toInt() : 100000);
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: bench_line_view --generate FILE [RUNS] | bench_line_view FILE\n");
        return 2;
    }
    // The processor's time too: on a machine shared with other work, the wall clock also counts the
    // time this process waited for a processor.
    const std::clock_t processorFrom = std::clock();
    QElapsedTimer clock;
    clock.start();
    LineWindow window(arguments.at(1), QStringLiteral("bench-3"), {});
    // The whole log's period, as a user who opens an older log chooses it.
    window.filterBar()->chooseRange(logStart, logStart.addYears(1));
    window.refreshNow();
    window.resize(1920, 1040);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "bench_line_view: the window never showed\n");
        return 1;
    }
    window.repaint();
    const double openMs = double(clock.nsecsElapsed()) / 1e6;
    const double processorMs = double(std::clock() - processorFrom) * 1000.0 / CLOCKS_PER_SEC;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("runs counted: %lld\nopened and painted: %.0f ms (target <= 1000 ms), %.0f ms of processor time\n"
                "peak RSS: %.1f MB (target <= 100 MB)\n",
                qint64(window.shownCount()), openMs, processorMs, double(usage.ru_maxrss) / 1024.0);
    return 0;
}
