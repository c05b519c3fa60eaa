// N simulated chips (N = 1, 4, 8, 24) written at once with the same 64 KiB image, each by
// the window's Write in shown mode, the simulator pacing every byte as a 57600 baud 8E1 UART
// would. One window, as on a bench: for each board the port box gets its port and Write is
// pressed, which starts one quellart-console per board. The wall time runs from the first notice's
// dismissal to the exit of the last console; each console's proportional set size (PSS, summed
// over the console and its own helper processes, without stm32flash) is sampled every 100 ms and
// its peak kept, and so is the sum over all the consoles, which divided by N is the memory a board
// costs. Every chip's flash is checked against the image. 1 and 24 boards are written again with
// "start consoles minimised" chosen: the consoles' places taken (files in the consoles' placement
// folder) are counted as well, none for minimised consoles.
// Rounds alternate the order of the sizes; medians are printed at the end.
//
// Then boards per hour: 20 boards one after another on one simulated chip, paced alike, in one
// console with "Write each board as it is plugged in" on. The console runs in this process, its
// relay on a thread, so that its port can be unplugged and plugged again through the port events
// it follows. The first board is the console's own run; each after it is unplugged and plugged
// back at once, and written by itself. For each automatic board: the time from its port's
// appearance to the tool's start, and the time from that appearance to the verdict against the
// tool's own run (its start to its end). The chip's flash is checked against the image at the end,
// and the bench log, kept by the relay as quellart-console keeps it, for one whole line per board.
//
// Usage: bench_gang [ROUNDS [gang]]   (bench/gang/run sets it up; 3 rounds by default; "gang": the
//                                       boards at once only, without boards per hour)
//        bench_gang boards-per-hour [IMAGE_KIB]   (boards per hour only, 64 KiB unless given)

#include "consolestart.h"
#include "consolewindow.h"
#include "csvtable.h"
#include "fakeportevents.h"
#include "flashbench.h"
#include "launchrequest.h"
#include "modaldriver.h"
#include "openconsoles.h"
#include "portcombobox.h"
#include "relayedrun.h"
#include "runtimefolderwarning.h"
#include "simulatedchip.h"
#include "statusbar.h"
#include "tform1.h"
#include "toolparams.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <chrono>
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
constexpr int consoleStartTimeoutMs = 5000;
constexpr int boardsInARow = 20;

struct Gang
{
    double wallSeconds = 0;
    double lastStartSeconds = 0; // when the last board's console had started
    std::vector<double> peakPssMiB; // one per console
    double peakTotalPssMiB = 0;     // all the consoles' at once
    int lastEnded = 0;              // the board whose console lived longest
    int placesTaken = 0;            // the most consoles' places noted at once
};

// The consoles' places noted in the placement folder, one file each named by the window's process id.
int placesNoted()
{
    static const QRegularExpression processId(QStringLiteral("^[1-9][0-9]*$"));
    return int(QDir(console::OpenConsoles::defaultFolder()).entryList(QDir::Files).filter(processId).size());
}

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

// The console started for this port: this process's child whose command line holds the port. Its
// own children, until they have exec'd, show the same command line, so the parent tells them apart.
pid_t findConsole(const QString &portPath)
{
    const QByteArray port = portPath.toLocal8Bit();
    for (const auto &[pid, parent] : processParents()) {
        if (parent != getpid())
            continue;
        const QList<QByteArray> argv = commandLine(QString::number(pid));
        if (QFileInfo(QString::fromLocal8Bit(argv.value(0))).fileName() == flashjob::consoleFileName() && argv.contains(port))
            return pid;
    }
    return -1;
}

// Turns the event loop until the condition holds; false after timeoutMs.
template<typename Condition>
bool waitFor(Condition condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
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
        // Write returns once the console runs, but the kernel may wake this process before the
        // console's command line is in place: it is empty for that moment.
        pid_t console = -1;
        if (!waitFor([&] { return (console = findConsole(chip->portPath())) > 0; }, consoleStartTimeoutMs))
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
        double totalPssMiB = 0;
        for (int board = 0; board < boards; ++board) {
            if (ended[board])
                continue;
            pollfd watch{pidfds[board], POLLIN, 0};
            if (poll(&watch, 1, 0) == 1) {
                ended[board] = true;
                endNs = timer.nsecsElapsed();
                gang.lastEnded = board;
                close(pidfds[board]);
                continue;
            }
            const double pssMiB = consolePssKiB(consoles[board], parents) / 1024.0;
            gang.peakPssMiB[board] = std::max(gang.peakPssMiB[board], pssMiB);
            totalPssMiB += pssMiB;
        }
        gang.peakTotalPssMiB = std::max(gang.peakTotalPssMiB, totalPssMiB);
        gang.placesTaken = std::max(gang.placesTaken, placesNoted());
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

using Clock = std::chrono::steady_clock;

double secondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

struct BoardTimes
{
    double toToolStart = 0; // the port's appearance to the tool's start
    double toVerdict = 0;   // the port's appearance to the verdict shown
    double toolOwn = 0;     // the tool's start to its end
};

std::optional<std::vector<BoardTimes>> writeBoardsInARow(const FlashBench &bench)
{
    const QString &firmwarePath = bench.firmwarePath;
    const QByteArray &image = bench.image;
    SimulatedChip::Options options;
    options.baud = baud;
    SimulatedChip chip(options);
    if (!chip.start())
        return failed(chip.errorString());
    const QString port = chip.portPath();
    FakePortEvents events;
    events.plug(usbAdapter(port, QStringLiteral("1-1")));

    RelayedRun run(chip.toolPath(), flashjob::toolArguments(firmwarePath, port), bench.filePath(QStringLiteral("runs")),
                   bench.filePath(QStringLiteral("bench.csv")));
    ConsoleWindow window(chip.toolPath(), flashjob::toolArguments(firmwarePath, port), run.windowSocket());
    window.followPorts(&events);
    int ended = 0;
    QObject::connect(&window, &ConsoleWindow::toolEnded, &window, [&ended] { ++ended; });
    window.show();
    window.findChild<QCheckBox *>(QStringLiteral("automaticWrite"))->setChecked(true);
    // The relay stamps a tool's end just after the window has its verdict.
    const auto reaped = [&run](size_t tools) {
        const std::vector<RelayedRun::ToolSpan> spans = run.toolSpans();
        return spans.size() == tools && spans.back().ended != Clock::time_point();
    };
    if (!waitFor([&] { return ended == 1 && reaped(1); }, runTimeoutMs))
        return failed(QStringLiteral("the first board's run did not end"));

    std::vector<BoardTimes> boards;
    for (int board = 2; board <= boardsInARow; ++board) {
        events.unplug(port);
        const Clock::time_point appeared = Clock::now();
        events.plug(usbAdapter(port, QStringLiteral("1-1")));
        if (!waitFor([&] { return ended == board; }, runTimeoutMs))
            return failed(QStringLiteral("board %1 was not written").arg(board));
        const Clock::time_point verdict = Clock::now();
        if (!waitFor([&] { return reaped(size_t(board)); }, runTimeoutMs))
            return failed(QStringLiteral("the tool of board %1 was not reaped").arg(board));
        const RelayedRun::ToolSpan tool = run.toolSpans().back();
        boards.push_back({secondsBetween(appeared, tool.started), secondsBetween(appeared, verdict),
                          secondsBetween(tool.started, tool.ended)});
        std::printf("board %2d  appearance to tool start %5.0f ms   appearance to verdict %6.2f s   tool %6.2f s\n",
                    board, boards.back().toToolStart * 1000, boards.back().toVerdict, boards.back().toolOwn);
        std::fflush(stdout);
    }
    if (window.history().succeeded() != boardsInARow)
        return failed(QStringLiteral("%1 of %2 boards written").arg(window.history().succeeded()).arg(boardsInARow));
    if (chip.flashContents().left(image.size()) != image)
        return failed(QStringLiteral("the flash does not hold the image"));
    return boards;
}

// The results of the runs in the bench log, once the relay has ended; none when the log is not strict
// RFC 4180 with a header.
std::optional<QStringList> benchLogResults(const QString &path)
{
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("no bench log at ") + path);
    const std::optional<QList<QStringList>> rows = readCsv(log.readAll());
    if (!rows || rows->isEmpty())
        return failed(QStringLiteral("the bench log is not strict RFC 4180: ") + path);
    const qsizetype result = rows->constFirst().indexOf(QStringLiteral("result"));
    QStringList results;
    for (const QStringList &line : rows->mid(1))
        results << line.value(result);
    return results;
}

int boardsPerHour(const FlashBench &bench)
{
    const QByteArray &image = bench.image;
    const double protocolSeconds = image.size() / 256.0 * 2 * (256 + 12) * bitsPerByte / double(baud);
    std::printf("\nboards per hour: %d boards one after another on one port, automatic mode, %lld KiB at %d baud 8E1\n",
                boardsInARow, static_cast<long long>(image.size() / 1024), baud);
    std::fflush(stdout);
    const std::optional<std::vector<BoardTimes>> boards = writeBoardsInARow(bench);
    if (!boards)
        return 1;
    const std::optional<QStringList> benchLog = benchLogResults(bench.filePath(QStringLiteral("bench.csv")));
    if (!benchLog)
        return 1;
    const qsizetype writtenLines = benchLog->count(QStringLiteral("written"));
    std::vector<double> toStart, toVerdict, tool, overhead;
    for (const BoardTimes &board : *boards) {
        toStart.push_back(board.toToolStart * 1000);
        toVerdict.push_back(board.toVerdict);
        tool.push_back(board.toolOwn);
        overhead.push_back(board.toVerdict - board.toolOwn);
    }
    const double cycle = median(toVerdict);
    std::printf("\nmedian of %zu automatic boards: appearance to tool start %.0f ms (at most %.0f ms; target at most "
                "300 ms)\n",
                boards->size(), median(toStart), *std::max_element(toStart.begin(), toStart.end()));
    std::printf("  per board %.2f s against the tool's own %.2f s: %.2f s more (at most %.2f s; target at most 1 s)\n",
                cycle, median(tool), median(overhead), *std::max_element(overhead.begin(), overhead.end()));
    std::printf("  %.0f boards per hour per port, with no time for the swap itself\n", 3600 / cycle);
    std::printf("  bench log: %lld lines, %lld of them written, for %d boards\n", static_cast<long long>(benchLog->size()),
                static_cast<long long>(writtenLines), boardsInARow);
    std::printf("  floor: the image's bytes with the protocol's, written and read back: %.1f s per board, %.0f boards "
                "per hour per port\n",
                protocolSeconds, 3600 / protocolSeconds);
    if (benchLog->size() != boardsInARow || writtenLines != boardsInARow) {
        failed(QStringLiteral("the bench log does not have one written line per board"));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // As the programs do: without a session's runtime folder, Qt's complaint about it is not printed.
    silenceRuntimeFolderWarning();
    QApplication application(argc, argv);
    const bool boardsPerHourOnly = argc > 1 && QByteArray(argv[1]) == "boards-per-hour";
    const int boardsPerHourImage = boardsPerHourOnly && argc > 2 ? std::max(1, atoi(argv[2])) * 1024 : imageSize;
    const FlashBench bench(3, boardsPerHourImage);
    if (!bench.isValid())
        return 1;
    if (boardsPerHourOnly)
        return boardsPerHour(bench);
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

    // The setting the consoles read, in a folder of the benchmark's own.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(bench.filePath(QStringLiteral("config"))));
    struct Size
    {
        int boards;
        bool minimised;
        QString name() const { return QStringLiteral("%1 board%2 %3").arg(boards).arg(boards == 1 ? " " : "s").arg(minimised ? "minimised" : "shown    "); }
        bool operator<(const Size &other) const { return std::pair(minimised, boards) < std::pair(other.minimised, other.boards); }
    };
    const std::vector<Size> sizes{{1, false}, {4, false}, {8, false}, {24, false}, {1, true}, {24, true}};
    std::map<Size, std::vector<double>> wall;
    std::map<Size, double> peakPss;
    std::map<Size, std::vector<double>> longestLivedPss;
    std::map<Size, std::vector<double>> medianPss;
    std::map<Size, std::vector<double>> perBoardPss;
    std::map<Size, int> places;
    for (int round = 1; round <= rounds; ++round) {
        // Alternating the order keeps a drift in the machine's load off any one size.
        std::vector<Size> order = sizes;
        if (round % 2 == 0)
            std::reverse(order.begin(), order.end());
        for (const Size &size : order) {
            consolereach::setStartConsolesMinimised(size.minimised);
            const std::optional<Gang> gang = writeGang(size.boards, firmwarePath, image);
            if (!gang)
                return 1;
            wall[size].push_back(gang->wallSeconds);
            longestLivedPss[size].push_back(gang->peakPssMiB[gang->lastEnded]);
            medianPss[size].push_back(median(gang->peakPssMiB));
            perBoardPss[size].push_back(gang->peakTotalPssMiB / size.boards);
            places[size] = std::max(places[size], gang->placesTaken);
            QStringList each;
            for (const double pss : gang->peakPssMiB) {
                each << QString::number(pss, 'f', 1);
                peakPss[size] = std::max(peakPss[size], pss);
            }
            std::printf("round %d  %s  wall %6.2f s (last console started at %.2f s)   all consoles at once %.1f MiB, "
                        "%.1f MiB a board   places taken %d   console PSS peaks, MiB: %s\n",
                        round, qPrintable(size.name()), gang->wallSeconds, gang->lastStartSeconds,
                        gang->peakTotalPssMiB, gang->peakTotalPssMiB / size.boards, gang->placesTaken,
                        qPrintable(each.join(u' ')));
            std::fflush(stdout);
        }
    }

    constexpr double mebibyte = 1024.0 * 1024.0;
    std::printf("\nmedian of %d rounds\n", rounds);
    for (const Size &size : sizes) {
        const double single = median(wall[{1, size.minimised}]);
        std::printf("  %s  wall %6.2f s  %.3f x one board   a board %.1f MB (%.1f MiB)   console PSS at most %.1f MiB   "
                    "places taken %d\n",
                    qPrintable(size.name()), median(wall[size]), median(wall[size]) / single,
                    median(perBoardPss[size]) * mebibyte / 1e6, median(perBoardPss[size]), peakPss[size], places[size]);
    }
    for (const Size &size : sizes) {
        std::printf("  %s  PSS of the longest-lived console %.1f MiB, of the median console %.1f MiB\n",
                    qPrintable(size.name()), median(longestLivedPss[size]), median(medianPss[size]));
    }
    std::printf("targets: 24 boards at most 1.10 x one board, at most 10 MB a board (consoles and relays summed, PSS), "
                "shown or minimised; 8 boards at most 1.15 x one board; in a gang of eight the longest-lived console "
                "at most 15 MB PSS, the median console at most 12 MB; minimised consoles take no place\n");
    if (QCoreApplication::arguments().value(2) == QLatin1String("gang"))
        return 0;
    return boardsPerHour(bench);
}
