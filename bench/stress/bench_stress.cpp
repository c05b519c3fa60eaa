// Many Writes in a row from one window, against a stand-in tool that sleeps 0.5 to 2 s: how many
// tools started, whether any were left as zombies, whether the window's descriptors and memory
// came back to where they were, and the longest time its event loop did not answer.

#include "modaldriver.h"
#include "portcombobox.h"
#include "shellscript.h"
#include "tform1.h"
#include "statusbar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return -1;
}

struct Zombies
{
    int children = 0; // this process's own, which it failed to reap
    int elsewhere = 0; // reparented ones that their new parent has not reaped yet; other work may add some
};

// Zombies named like the processes a Write starts.
Zombies zombies()
{
    Zombies found;
    const QByteArray self = QByteArray::number(QCoreApplication::applicationPid());
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : entries) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const qsizetype nameStart = text.indexOf('(');
        const qsizetype nameEnd = text.lastIndexOf(')');
        if (nameStart < 0 || nameEnd < 0 || nameEnd + 2 >= text.size())
            continue;
        const QByteArray name = text.mid(nameStart + 1, nameEnd - nameStart - 1);
        const QList<QByteArray> fields = text.mid(nameEnd + 2).split(' ');
        if (fields.size() < 2 || fields.at(0) != "Z" || (name != "stm32flash" && !name.startsWith("quellart")))
            continue;
        ++(fields.at(1) == self ? found.children : found.elsewhere);
    }
    return found;
}

int countIn(const QString &path)
{
    return int(QFileInfo(path).size());
}

// Longest gap between two ticks of a 1 ms timer, less the millisecond it is meant to take.
class LoopWatch : public QObject
{
public:
    LoopWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_longest = qMax(m_longest, m_sinceTick.restart() - 1);
        });
        m_sinceTick.start();
        m_timer.start(1);
    }
    qint64 longestMs() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longest = 0;
};

struct Round
{
    int writes = 0;
    bool shown = false;
};

void runRound(TForm1 &form, const Round &round, const QString &toolDirectory)
{
    const QString started = toolDirectory + QStringLiteral("/started");
    const QString ended = toolDirectory + QStringLiteral("/ended");
    QFile::remove(started);
    QFile::remove(ended);
    const int descriptorsBefore = openDescriptors();
    const double rssBefore = residentMiB();

    form.C_show->setChecked(round.shown);
    QElapsedTimer clock;
    clock.start();
    LoopWatch watch;
    {
        ModalDriver driver;
        for (int i = 0; i < round.writes; ++i) {
            QTimer::singleShot(0, &form, &TForm1::Button1Click);
            QTest::qWait(1);
            if (!QTest::qWaitFor([&] { return driver.texts.size() > i; }, 5000))
                std::printf("  Write %d showed no notice in 5 s\n", i + 1);
        }
    }
    const qint64 pressedMs = clock.elapsed();
    const bool allEnded = QTest::qWaitFor([&] { return countIn(ended) >= round.writes; }, 120000);
    // The last tools' parents, and each console after its tool, need a moment to end and be reaped.
    QElapsedTimer reaping;
    reaping.start();
    const bool reaped = QTest::qWaitFor([] {
        const Zombies left = zombies();
        return left.children + left.elsewhere == 0;
    }, 10000);
    const Zombies left = zombies();

    std::printf("%d %s Writes (pressed in %lld ms, all done in %lld ms)\n", round.writes,
                round.shown ? "shown" : "hidden", pressedMs, clock.elapsed());
    std::printf("  tools started       %d%s\n", countIn(started), allEnded ? "" : " (some did not end in 120 s)");
    std::printf("  zombies left        %d of its own, %d reparented ones unreaped (goal 0)%s\n", left.children,
                left.elsewhere, reaped ? "" : " after 10 s");
    std::printf("  all reaped after    %lld ms\n", reaped ? reaping.elapsed() : -1);
    std::printf("  open descriptors    %d -> %d\n", descriptorsBefore, openDescriptors());
    std::printf("  resident memory     %.1f -> %.1f MiB (goal: back within 1 MiB)\n", rssBefore, residentMiB());
    std::printf("  longest loop block  %lld ms (goal under 50 ms)\n", watch.longestMs());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const int hiddenWrites = arguments.size() > 1 ? arguments.at(1).toInt() : 100;
    const int shownWrites = arguments.size() > 2 ? arguments.at(2).toInt() : 20;

    QTemporaryDir directory;
    const QString toolDirectory = directory.path();
    // Sleeps 0.5 to 2 s, spread by its process id, and counts its start and end.
    const QByteArray tool = "printf x >> '" + toolDirectory.toUtf8() + "/started'\n"
                            "ms=$((500 + $$ % 1501))\n"
                            "/bin/sleep $((ms / 1000)).$(printf %03d $((ms % 1000)))\n"
                            "printf x >> '" + toolDirectory.toUtf8() + "/ended'\n";
    QFile firmware(directory.filePath(QStringLiteral("app.bin")));
    if (!writeShellScript(directory.filePath(QStringLiteral("stm32flash")), tool)
        || !firmware.open(QIODevice::WriteOnly) || firmware.write(QByteArray(4096, '\xff')) != 4096) {
        std::fprintf(stderr, "cannot prepare the stand-in tool in %s\n", qPrintable(toolDirectory));
        return 1;
    }
    firmware.close();
    qputenv("PATH", (toolDirectory + QLatin1Char(':') + qEnvironmentVariable("PATH")).toLocal8Bit());
    qputenv("QUELLART_CONSOLE_EXIT_WHEN_DONE", "1");

    TForm1 form;
    form.show();
    form.StatusBar1->setPanelText(firmware.fileName());
    form.ComboBox1->setEditText(QStringLiteral("/dev/ttyQuellartStress"));
    QTest::qWait(200);

    runRound(form, {hiddenWrites, false}, toolDirectory);
    runRound(form, {shownWrites, true}, toolDirectory);
    return 0;
}
