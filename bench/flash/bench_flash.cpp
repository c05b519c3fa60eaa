// The same 64 KiB of random data written onto a fresh simulated chip (a) by the window's Write in
// shown mode, from the dismissal of its notice to the exit of quellart-console, and (b) by the bare
// stm32flash command, in interleaved rounds; prints both medians and their ratio, and the time from
// the notice's OK to the tool's start. Every run is checked against the chip's flash.
// Usage: bench_flash [ROUNDS]   (bench/flash/run sets it up)

#include "flashbench.h"
#include "launchrequest.h"
#include "modaldriver.h"
#include "portcombobox.h"
#include "simulatedchip.h"
#include "statusbar.h"
#include "tform1.h"
#include "toolparams.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int imageSize = 64 * 1024;
constexpr int runTimeoutMs = 60000;

enum class Path { Window, Tool };

std::nullopt_t failed(const QString &why)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    return std::nullopt;
}

pid_t findConsoleOnce(const QByteArray &port)
{
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isPid = false;
        const pid_t pid = entry.toInt(&isPid);
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (!isPid || !commandLine.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> argv = commandLine.readAll().split('\0');
        if (QFileInfo(QString::fromLocal8Bit(argv.constFirst())).fileName() == flashjob::consoleFileName()
            && argv.contains(port))
            return pid;
    }
    return -1;
}

// The console is started detached: no QProcess knows it, and the window reaps it by itself. It is
// found by its command line, which holds this run's pty path (unique to the chip). startDetached()
// returns once the exec has begun, a moment before the kernel gives the console its command line,
// so it is looked for until it shows.
pid_t findConsole(const QString &portPath)
{
    const QByteArray port = portPath.toLocal8Bit();
    QDeadlineTimer deadline(1000);
    do {
        const pid_t console = findConsoleOnce(port);
        if (console > 0)
            return console;
        QThread::msleep(1);
    } while (!deadline.hasExpired());
    return -1;
}

// A pidfd turns readable the moment the process exits, whoever reaps it, so the end is exact
// without polling.
bool waitForExit(pid_t pid)
{
    // Through syscall(): glibc 2.36 declares pidfd_open() without C linkage.
    const int pidfd = int(syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0)
        return false;
    pollfd watch{pidfd, POLLIN, 0};
    const bool exited = poll(&watch, 1, runTimeoutMs) == 1;
    if (!exited)
        kill(pid, SIGKILL);
    close(pidfd);
    return exited;
}

struct Run
{
    qint64 elapsedNs = 0;
    qint64 toToolStartNs = -1; // from the notice's OK to the tool's start; window runs only
};

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// The window finds bench_execstamp as stm32flash first on PATH; it notes the moment of its start
// and becomes the chip's stm32flash. That costs one more exec, counted against the window.
std::optional<Run> writeFromWindow(const SimulatedChip &chip, const QString &firmwarePath, const QString &stampFolder)
{
    const QString stampPath = QDir(stampFolder).filePath(QStringLiteral("started"));
    QFile::remove(stampPath);
    qputenv("QUELLART_BENCH_EXEC_STAMP", QFile::encodeName(stampPath));
    qputenv("QUELLART_BENCH_TOOL", QFile::encodeName(chip.toolPath()));
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", (stampFolder + QLatin1Char(':') + chip.searchPath()).toLocal8Bit());
    TForm1 form;
    form.show();
    form.StatusBar1->setPanelText(firmwarePath);
    form.ComboBox1->setEditText(chip.portPath());
    form.C_show->setChecked(true);
    QElapsedTimer timer;
    qint64 okAt = 0;
    ModalDriver driver;
    driver.onShown = [&timer, &okAt] {
        // The time a user spends reading the notice is not the console's.
        auto *notice = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QObject::connect(notice, &QDialog::finished, notice, [&timer, &okAt] {
            timer.start();
            okAt = monotonicNs();
        });
    };
    form.Button1->click();
    qputenv("PATH", savedPath);
    if (driver.texts.size() != 1)
        return failed(QStringLiteral("Write showed these notices:\n") + driver.texts.join(QLatin1Char('\n')));

    const pid_t console = findConsole(chip.portPath());
    if (console < 0)
        return failed(QStringLiteral("quellart-console did not start for ") + chip.portPath());
    if (!waitForExit(console))
        return failed(QStringLiteral("quellart-console did not end"));
    const qint64 elapsed = timer.nsecsElapsed();
    QFile stamp(stampPath);
    if (!stamp.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("the tool's start was not noted"));
    return Run{elapsed, stamp.readAll().trimmed().toLongLong() - okAt};
}

std::optional<Run> writeByTool(const SimulatedChip &chip, const QString &firmwarePath)
{
    QElapsedTimer timer;
    timer.start();
    const SimulatedChip::ToolRun run = chip.runTool(flashjob::toolArguments(firmwarePath, chip.portPath()), runTimeoutMs);
    const qint64 elapsed = timer.nsecsElapsed();
    if (!run.finished || run.exitCode != 0)
        return failed(QStringLiteral("stm32flash failed:\n") + QString::fromLocal8Bit(run.standardError));
    return Run{elapsed};
}

std::optional<Run> measure(Path path, const QString &firmwarePath, const QByteArray &image, const QString &stampFolder)
{
    // A fresh, erased chip each time: the check below then proves this very run wrote the image.
    SimulatedChip chip;
    if (!chip.start())
        return failed(chip.errorString());
    const std::optional<Run> run =
        path == Path::Window ? writeFromWindow(chip, firmwarePath, stampFolder) : writeByTool(chip, firmwarePath);
    if (run && chip.flashContents().left(image.size()) != image)
        return failed(QStringLiteral("the chip's flash does not hold the image ") + chip.errorString());
    return run;
}

double medianMs(const std::vector<qint64> &nanoseconds)
{
    std::vector<double> milliseconds;
    for (const qint64 sample : nanoseconds)
        milliseconds.push_back(sample / 1e6);
    return median(milliseconds);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const FlashBench bench(7, imageSize);
    if (!bench.isValid())
        return 1;
    const int rounds = bench.rounds;
    const QString &firmwarePath = bench.firmwarePath;
    const QByteArray &image = bench.image;
    const QString stampFolder = bench.filePath(QStringLiteral("stamp"));
    if (!QDir().mkpath(stampFolder)
        || !QFile::link(QStringLiteral(QUELLART_BENCH_EXECSTAMP), QDir(stampFolder).filePath(QStringLiteral("stm32flash"))))
        return 1;

    std::vector<qint64> window, tool, toToolStart;
    for (int round = 1; round <= rounds; ++round) {
        // Alternating which goes first keeps any drift from one round to the next off either side.
        const Path first = round % 2 ? Path::Window : Path::Tool;
        for (const Path path : {first, first == Path::Window ? Path::Tool : Path::Window}) {
            const std::optional<Run> run = measure(path, firmwarePath, image, stampFolder);
            if (!run)
                return 1;
            (path == Path::Window ? window : tool).push_back(run->elapsedNs);
            if (path == Path::Window)
                toToolStart.push_back(run->toToolStartNs);
        }
        std::printf("round %2d   window %8.1f ms   stm32flash %8.1f ms   OK to tool start %6.2f ms\n", round,
                    window.back() / 1e6, tool.back() / 1e6, toToolStart.back() / 1e6);
        std::fflush(stdout);
    }

    const double windowMs = medianMs(window), toolMs = medianMs(tool);
    std::printf("64 KiB written and checked, median of %d runs each\n", rounds);
    std::printf("  window in shown mode (console)  %8.1f ms\n", windowMs);
    std::printf("  bare stm32flash                 %8.1f ms\n", toolMs);
    std::printf("  ratio                           %8.3f   (target: at most 1.05)\n", windowMs / toolMs);
    std::printf("  notice's OK to the tool's start %8.2f ms (target: at most 15; highest %.2f)\n",
                medianMs(toToolStart), *std::max_element(toToolStart.begin(), toToolStart.end()) / 1e6);
    return 0;
}
