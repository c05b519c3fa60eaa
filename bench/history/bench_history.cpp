// One console, RUNS boards (1,000 by default) one after the other through Write again, each run
// told by a relay played here. For every run: the time from the relay telling the run (a few lines
// of output and its end) to the verdict and the history line painted. Printed: the median of the first ten runs and of the last
// ten, which stay alike when adding a run costs the same however many came before.
// Usage: bench_history [RUNS]   (bench/history/run sets it up)

#include "consolewindow.h"
#include "fakerelay.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QSignalSpy>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const QByteArray finishedWrite = "stm32flash 0.7\r\nWrite to memory\r\nErasing memory\r\n"
                                 "\rWrote and verified address 0x08000100 (100.00%) Done.\r\n";

double medianOf(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? 0 : samples.at(samples.size() / 2);
}

// The power-cycle reminder that Write again shows, answered as an operator with a batch does.
bool confirmReminder(ConsoleWindow &window)
{
    const QList<QMessageBox *> notices = window.findChildren<QMessageBox *>(QStringLiteral("notice"));
    for (QMessageBox *notice : notices) {
        if (notice->isVisible()) {
            notice->button(QMessageBox::Ok)->click();
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(20, std::atoi(argv[1])) : 1000;

    FakeRelay relay;
    ConsoleWindow window(QStringLiteral("/usr/bin/stm32flash"),
                         {QStringLiteral("-v"), QStringLiteral("-w"), QStringLiteral("/tmp/app.bin"), QStringLiteral("-i"),
                          QStringLiteral("rts,-rts"), QStringLiteral("/dev/ttyUSB0")},
                         relay.windowSocket());
    QSignalSpy ended(&window, &ConsoleWindow::toolEnded);
    window.show();
    QApplication::processEvents();

    std::vector<double> costMs;
    costMs.reserve(size_t(runs));
    for (int run = 1; run <= runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        if (!relay.tellRun(finishedWrite, run % 10 == 0 ? "exit 1 1000" : "exit 0 1000")) {
            std::fprintf(stderr, "bench_history: the window's socket is gone\n");
            return 1;
        }
        if (!ended.wait(10000) && ended.count() < run) {
            std::fprintf(stderr, "bench_history: run %d never ended\n", run);
            return 1;
        }
        window.repaint();
        costMs.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (run < runs) {
            window.writeAgain();
            if (!confirmReminder(window)) {
                std::fprintf(stderr, "bench_history: no reminder after run %d\n", run);
                return 1;
            }
        }
    }
    const std::vector<double> first(costMs.begin(), costMs.begin() + 10);
    const std::vector<double> last(costMs.end() - 10, costMs.end());
    std::printf("runs %d: the end of a run, verdict and history painted: runs 1-10 median %.2f ms, runs %d-%d median "
                "%.2f ms\n",
                runs, medianOf(first), runs - 9, runs, medianOf(last));
    return 0;
}
