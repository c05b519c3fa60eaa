// 64 KiB of random data written onto a fresh simulated chip by the window's Write, in rounds of one
// Write in shown mode and one in hidden mode. Prints, for each run and as medians per mode, the time
// from the notice's OK to the tool's start (and the window's part of it, to the console's start),
// and in shown mode the time from the tool's end to its verdict being painted in the console's
// window. Every run is checked against the chip's flash.
// Usage: bench_flash [ROUNDS]   (bench/flash/run sets it up)

#include "flashbench.h"
#include "launchrequest.h"
#include "modaldriver.h"
#include "portcombobox.h"
#include "simulatedchip.h"
#include "statusbar.h"
#include "tform1.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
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

std::nullopt_t failed(const QString &why)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    return std::nullopt;
}

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

QList<QByteArray> commandLine(const QString &pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split('\0') : QList<QByteArray>();
}

bool runs(const QList<QByteArray> &argv, const QString &fileName)
{
    return !argv.isEmpty() && QFileInfo(QString::fromLocal8Bit(argv.constFirst())).fileName() == fileName;
}

pid_t findConsoleOnce(const QByteArray &port)
{
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isPid = false;
        const pid_t pid = entry.toInt(&isPid);
        const QList<QByteArray> argv = isPid ? commandLine(entry) : QList<QByteArray>();
        if (runs(argv, flashjob::consoleFileName()) && argv.contains(port))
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

// The console's window, one of its children; reading that list is cheap enough to repeat every
// millisecond while the tool's end is watched.
pid_t findWindow(pid_t console)
{
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(console));
    if (!children.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &child : children.readAll().split(' ')) {
        if (!child.isEmpty() && runs(commandLine(QString::fromLatin1(child)), QStringLiteral("quellart-console-view")))
            return pid_t(child.toInt());
    }
    return -1;
}

// A pidfd turns readable the moment the process exits, whoever reaps it, so the end is exact
// without polling. Through syscall(): glibc 2.36 declares pidfd_open() without C linkage.
int watchEnd(pid_t pid)
{
    return int(syscall(SYS_pidfd_open, pid, 0));
}

// The moment the watched process ends, or -1 when it has not ended within timeoutMs.
qint64 endedAt(int pidfd, int timeoutMs)
{
    pollfd watch{pidfd, POLLIN, 0};
    return poll(&watch, 1, timeoutMs) == 1 ? monotonicNs() : -1;
}

bool waitForExit(pid_t pid)
{
    const int pidfd = watchEnd(pid);
    if (pidfd < 0)
        return false;
    const bool exited = endedAt(pidfd, runTimeoutMs) >= 0;
    if (!exited)
        kill(pid, SIGKILL);
    close(pidfd);
    return exited;
}

struct ToolStart
{
    qint64 at = -1;
    pid_t pid = -1;
};

// What bench_execstamp noted once it shows.
ToolStart waitForToolStart(const QString &stampPath)
{
    QDeadlineTimer deadline(runTimeoutMs);
    QFile stamp(stampPath);
    while (!stamp.open(QIODevice::ReadOnly)) {
        if (deadline.hasExpired())
            return {};
        QThread::msleep(1);
    }
    const QList<QByteArray> fields = stamp.readAll().trimmed().split(' ');
    return fields.size() == 2 ? ToolStart{fields.at(0).toLongLong(), pid_t(fields.at(1).toInt())} : ToolStart{};
}

struct Run
{
    qint64 toToolStartNs = 0; // from the notice's OK to the tool's start
    qint64 toLaunchedNs = 0; // from the notice's OK to the console's start: the window's part
    qint64 toVerdictNs = -1; // from the tool's end to the console's window quitting on its painted verdict; -1 when hidden
};

// The window quits right after painting the verdict (QUELLART_CONSOLE_EXIT_WHEN_DONE), so its end
// stands for the paint, late by no more than its own teardown.
std::optional<qint64> toolEndToVerdict(pid_t console, pid_t tool)
{
    const int toolEnd = watchEnd(tool);
    if (toolEnd < 0)
        return failed(QStringLiteral("the tool ended before it could be watched"));
    qint64 toolEndedAt = -1;
    pid_t window = -1;
    QDeadlineTimer deadline(runTimeoutMs);
    while ((window = findWindow(console)) < 0 && !deadline.hasExpired()) {
        if (toolEndedAt < 0)
            toolEndedAt = endedAt(toolEnd, 1);
        else
            QThread::msleep(1);
    }
    const int windowEnd = window > 0 ? watchEnd(window) : -1;
    if (toolEndedAt < 0)
        toolEndedAt = endedAt(toolEnd, runTimeoutMs);
    close(toolEnd);
    if (windowEnd < 0)
        return failed(QStringLiteral("the console's window was not found"));
    const qint64 windowEndedAt = endedAt(windowEnd, runTimeoutMs);
    close(windowEnd);
    if (toolEndedAt < 0 || windowEndedAt < 0)
        return failed(QStringLiteral("the tool or the console's window did not end"));
    return windowEndedAt - toolEndedAt;
}

// The window finds bench_execstamp as stm32flash first on PATH; it notes the moment of its start
// and becomes the chip's stm32flash. That costs one more exec, counted against the window.
std::optional<Run> writeFromWindow(const SimulatedChip &chip, const QString &firmwarePath, const QString &stampFolder,
                                   bool shown)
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
    form.C_show->setChecked(shown);
    qint64 okAt = 0;
    qint64 launchedAt = 0;
    form.setLauncher([&launchedAt](const flashjob::LaunchRequest &request, QString *reason) {
        const bool started = flashjob::startDetached(request, reason);
        launchedAt = monotonicNs();
        return started;
    });
    ModalDriver driver;
    driver.onShown = [&okAt] {
        // The time a user spends reading the notice is not the console's.
        auto *notice = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QObject::connect(notice, &QDialog::finished, notice, [&okAt] { okAt = monotonicNs(); });
    };
    form.Button1->click();
    qputenv("PATH", savedPath);
    if (driver.texts.size() != 1)
        return failed(QStringLiteral("Write showed these notices:\n") + driver.texts.join(QLatin1Char('\n')));

    const pid_t console = findConsole(chip.portPath());
    if (console < 0)
        return failed(QStringLiteral("quellart-console did not start for ") + chip.portPath());
    const ToolStart tool = waitForToolStart(stampPath);
    if (tool.pid <= 0)
        return failed(QStringLiteral("the tool's start was not noted"));
    const std::optional<qint64> toVerdict = shown ? toolEndToVerdict(console, tool.pid) : qint64(-1);
    if (!waitForExit(console))
        return failed(QStringLiteral("quellart-console did not end"));
    if (!toVerdict)
        return std::nullopt;
    return Run{tool.at - okAt, launchedAt - okAt, *toVerdict};
}

std::optional<Run> measure(const QString &firmwarePath, const QByteArray &image, const QString &stampFolder, bool shown)
{
    // A fresh, erased chip each time: the check below then proves this very run wrote the image.
    SimulatedChip chip;
    if (!chip.start())
        return failed(chip.errorString());
    const std::optional<Run> run = writeFromWindow(chip, firmwarePath, stampFolder, shown);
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

double highestMs(const std::vector<qint64> &nanoseconds)
{
    return *std::max_element(nanoseconds.begin(), nanoseconds.end()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const FlashBench bench(20, imageSize);
    if (!bench.isValid())
        return 1;
    const QString stampFolder = bench.filePath(QStringLiteral("stamp"));
    if (!QDir().mkpath(stampFolder)
        || !QFile::link(QStringLiteral(QUELLART_BENCH_EXECSTAMP), QDir(stampFolder).filePath(QStringLiteral("stm32flash"))))
        return 1;

    // The two modes take turns, so that both meet the same load.
    struct Mode
    {
        const char *name;
        bool shown;
        std::vector<qint64> toToolStart, toLaunched, toVerdict;
    };
    Mode modes[] = {{"shown", true, {}, {}, {}}, {"hidden", false, {}, {}, {}}};
    for (int round = 1; round <= bench.rounds; ++round) {
        for (Mode &mode : modes) {
            const std::optional<Run> run = measure(bench.firmwarePath, bench.image, stampFolder, mode.shown);
            if (!run)
                return 1;
            mode.toToolStart.push_back(run->toToolStartNs);
            mode.toLaunched.push_back(run->toLaunchedNs);
            std::printf("round %2d %-6s  OK to tool start %6.2f ms (window's part %6.2f)", round, mode.name,
                        run->toToolStartNs / 1e6, run->toLaunchedNs / 1e6);
            if (mode.shown) {
                mode.toVerdict.push_back(run->toVerdictNs);
                std::printf("   tool's end to verdict %6.2f ms", run->toVerdictNs / 1e6);
            }
            std::printf("\n");
            std::fflush(stdout);
        }
    }

    std::printf("64 KiB written and checked, median of %d runs in each mode\n", bench.rounds);
    for (const Mode &mode : modes) {
        std::printf("  %-6s notice's OK to the tool's start    %7.2f ms (target: at most 10; highest %.2f, target at most 20)\n",
                    mode.name, medianMs(mode.toToolStart), highestMs(mode.toToolStart));
        std::printf("           of which the window's, to the console's start %7.2f ms (highest %.2f)\n",
                    medianMs(mode.toLaunched), highestMs(mode.toLaunched));
    }
    std::printf("  shown  tool's end to the verdict painted  %7.2f ms (target: at most 50; highest %.2f)\n",
                medianMs(modes[0].toVerdict), highestMs(modes[0].toVerdict));
    return 0;
}
