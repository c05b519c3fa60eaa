// N simulated chips (N = 1, 4, 8) written at once with the same 64 KiB image, each by
// the window's Write in shown mode, the simulator pacing every byte as a 57600 baud 8E1 UART
// would. One window, as on a bench: for each board the port box gets its port and Write is
// pressed, which starts one quellart-console per board. The wall time runs from the first notice's
// dismissal to the exit of the last console; each console's proportional set size (PSS, summed
// over the console and its own helper processes, without stm32flash) is sampled every 100 ms and
// its peak kept. Every chip's flash is checked against the image.
// Rounds alternate the order of the sizes; medians are printed at the end.
// Usage: bench_gang [ROUNDS]   (bench/gang/run sets it up; 3 rounds by default)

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
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int imageSize = 64 * 1024;
constexpr int baud = 57600;
constexpr int bitsPerByte = 11; // 8E1: start, 8 data, parity, stop
constexpr int runTimeoutMs = 180000;

struct Gang
{
    double wallSeconds = 0;
    double lastStartSeconds = 0; // when the last board's console had started
    std::vector<double> peakPssMiB; // one per console
};

std::nullopt_t failed(const QString &why)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    return std::nullopt;
}

QList<QByteArray> commandLine(const QString &pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split('\0') : QList<QByteArray>();
}

QByteArray processName(const QString &pid)
{
    QFile file(QStringLiteral("/proc/%1/comm").arg(pid));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

// The console started for this port: found by its command line, which holds the port.
pid_t findConsole(const QString &portPath)
{
    const QByteArray port = portPath.toLocal8Bit();
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QList<QByteArray> argv = commandLine(entry);
        if (!argv.isEmpty()
            && QFileInfo(QString::fromLocal8Bit(argv.constFirst())).fileName() == flashjob::consoleFileName()
            && argv.contains(port))
            return entry.toInt();
    }
    return -1;
}

qint64 pssKiB(pid_t pid)
{
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : rollup.readAll().split('\n')) {
        if (line.startsWith("Pss:"))
            return line.mid(4).trimmed().split(' ').constFirst().toLongLong();
    }
    return 0;
}

// Every process's parent, from one pass over /proc.
std::map<pid_t, pid_t> processParents()
{
    std::map<pid_t, pid_t> parents;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // "pid (comm) state ppid ...": the name may hold spaces, so read after its closing parenthesis.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            parents[entry.toInt()] = fields.at(1).toInt();
    }
    return parents;
}

// The console's own cost: it and every process below it, except the tool it runs.
qint64 consolePssKiB(pid_t console, const std::map<pid_t, pid_t> &parents)
{
    qint64 total = 0;
    for (const auto &[pid, parent] : parents) {
        pid_t ancestor = pid;
        while (ancestor > 1 && ancestor != console) {
            const auto up = parents.find(ancestor);
            ancestor = up == parents.end() ? 0 : up->second;
        }
        if (ancestor == console && processName(QString::number(pid)) != "stm32flash")
            total += pssKiB(pid);
    }
    return total;
}

std::optional<Gang> writeGang(int boards, const QString &firmwarePath, const QByteArray &image)
{
    std::vector<std::unique_ptr<SimulatedChip>> chips;
    for (int board = 0; board < boards; ++board) {
        SimulatedChip::Options options;
        options.baud = baud;
        chips.push_back(std::make_unique<SimulatedChip>(options));
        if (!chips.back()->start())
            return failed(chips.back()->errorString());
    }

    // Write looks the tool up on PATH each time: each board's tool is its own chip's wrapper, which
    // reports the modem lines to that chip alone.
    const QByteArray savedPath = qgetenv("PATH");
    TForm1 form;
    form.show();
    form.StatusBar1->setPanelText(firmwarePath);
    form.C_show->setChecked(true);
    QElapsedTimer timer;
    ModalDriver driver;
    driver.onShown = [&timer] {
        auto *notice = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!timer.isValid())
            QObject::connect(notice, &QDialog::finished, notice, [&timer] { timer.start(); });
    };
    std::vector<pid_t> consoles;
    std::vector<int> pidfds;
    for (const auto &chip : chips) {
        qputenv("PATH", chip->searchPath().toLocal8Bit());
        form.ComboBox1->setEditText(chip->portPath());
        form.Button1->click();
        const pid_t console = findConsole(chip->portPath());
        if (console < 0)
            return failed(QStringLiteral("quellart-console did not start for ") + chip->portPath());
        consoles.push_back(console);
        // Through syscall(): glibc 2.36 declares pidfd_open() without C linkage.
        pidfds.push_back(int(syscall(SYS_pidfd_open, console, 0)));
    }
    qputenv("PATH", savedPath);

    Gang gang;
    gang.lastStartSeconds = timer.nsecsElapsed() / 1e9;
    gang.peakPssMiB.assign(boards, 0);
    std::vector<bool> ended(boards, false);
    qint64 endNs = 0;
    while (std::count(ended.begin(), ended.end(), true) < boards) {
        if (timer.elapsed() > runTimeoutMs)
            return failed(QStringLiteral("the consoles did not end"));
        const std::map<pid_t, pid_t> parents = processParents();
        for (int board = 0; board < boards; ++board) {
            if (ended[board])
                continue;
            pollfd watch{pidfds[board], POLLIN, 0};
            if (poll(&watch, 1, 0) == 1) {
                ended[board] = true;
                endNs = timer.nsecsElapsed();
                close(pidfds[board]);
                continue;
            }
            gang.peakPssMiB[board] = std::max(gang.peakPssMiB[board], consolePssKiB(consoles[board], parents) / 1024.0);
        }
        std::vector<pollfd> open;
        for (int board = 0; board < boards; ++board) {
            if (!ended[board])
                open.push_back({pidfds[board], POLLIN, 0});
        }
        poll(open.data(), open.size(), 100);
    }
    gang.wallSeconds = endNs / 1e9;
    for (const auto &chip : chips) {
        if (chip->flashContents().left(image.size()) != image)
            return failed(QStringLiteral("the flash of ") + chip->portPath() + QStringLiteral(" does not hold the image"));
    }
    return gang;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const FlashBench bench(3, imageSize);
    if (!bench.isValid())
        return 1;
    const int rounds = bench.rounds;
    const QString &firmwarePath = bench.firmwarePath;
    const QByteArray &image = bench.image;

    // Written and read back, 256 bytes a block: the Write Memory and Read Memory exchanges carry
    // 12 bytes of command, address, length, checksum and acknowledgements besides the data.
    const double wireSeconds = 2.0 * imageSize * bitsPerByte / baud;
    const double blocks = imageSize / 256.0;
    const double protocolSeconds = blocks * 2 * (256 + 12) * bitsPerByte / double(baud);
    std::printf("64 KiB per board at %d baud 8E1 (%d bits a byte), written and verified\n", baud, bitsPerByte);
    std::printf("physical floor: 2 x 64 KiB x 11 bits / 57600 baud = %.2f s; with the protocol's own bytes %.2f s,\n"
                "plus the tool's connection, erase and reset sequence\n\n", wireSeconds, protocolSeconds);
    std::fflush(stdout);

    const std::vector<int> gangSizes{1, 4, 8};
    std::map<int, std::vector<double>> wall;
    std::map<int, double> peakPss;
    for (int round = 1; round <= rounds; ++round) {
        // Alternating the order keeps a drift in the machine's load off any one size.
        std::vector<int> order = gangSizes;
        if (round % 2 == 0)
            std::reverse(order.begin(), order.end());
        for (const int boards : order) {
            const std::optional<Gang> gang = writeGang(boards, firmwarePath, image);
            if (!gang)
                return 1;
            wall[boards].push_back(gang->wallSeconds);
            QStringList each;
            for (const double pss : gang->peakPssMiB) {
                each << QString::number(pss, 'f', 1);
                peakPss[boards] = std::max(peakPss[boards], pss);
            }
            std::printf("round %d  %d board%s  wall %6.2f s (last console started at %.2f s)   console PSS peaks, "
                        "MiB: %s\n",
                        round, boards, boards == 1 ? " " : "s", gang->wallSeconds, gang->lastStartSeconds,
                        qPrintable(each.join(u' ')));
            std::fflush(stdout);
        }
    }

    const double single = median(wall[1]);
    std::printf("\nmedian of %d rounds\n", rounds);
    for (const int boards : gangSizes) {
        std::printf("  %d board%s  wall %6.2f s  %.3f x one board   console PSS at most %.1f MiB\n", boards,
                    boards == 1 ? " " : "s", median(wall[boards]), median(wall[boards]) / single, peakPss[boards]);
    }
    std::printf("targets: 8 boards at most 1.15 x one board; each console at most 15 MB PSS\n");
    return 0;
}
