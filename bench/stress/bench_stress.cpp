// Many Writes in a row from one window, against a stand-in tool that sleeps 0.5 to 2 s: how many
// tools started, whether any were left as zombies, whether the window's descriptors and memory
// came back to where they were, and the longest time its event loop did not answer, with the
// longest time of each step of a Write.

#include "launchrequest.h"
#include "modaldriver.h"
#include "portcombobox.h"
#include "runtimefolderwarning.h"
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
#include <QMessageBox>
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

struct Census
{
    int running = 0; // this process's own that have not ended yet, each still holding a descriptor here
    int children = 0; // zombies of this process's own, which it failed to reap
    int elsewhere = 0; // reparented zombies that their new parent has not reaped yet; other work may add some
};

// Processes named like those a Write starts: this process's own still running, and zombies.
Census census()
{
    Census found;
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
        if (fields.size() < 2 || (name != "stm32flash" && !name.startsWith("quellart")))
            continue;
        const bool own = fields.at(1) == self;
        if (fields.at(0) == "Z")
            ++(own ? found.children : found.elsewhere);
        else if (own)
            ++found.running;
    }
    return found;
}

int countIn(const QString &path)
{
    return int(QFileInfo(path).size());
}

// The longest each step of a Write kept the event loop from running: from the press to its notice
// on screen (the facts the plan needs, the plan, the notice's making), and the launch.
class StepWatch : public QObject
{
public:
    explicit StepWatch(TForm1 &form)
        : m_form(form)
    {
        qApp->installEventFilter(this);
        form.setLauncher([this](const flashjob::LaunchRequest &request, QString *reason) {
            QElapsedTimer launch;
            launch.start();
            const bool started = flashjob::startDetached(request, reason);
            m_longestLaunchNs = qMax(m_longestLaunchNs, launch.nsecsElapsed());
            return started;
        });
    }
    ~StepWatch() override { m_form.setLauncher(flashjob::startDetached); }

    void press()
    {
        m_sincePress.start();
        m_form.Button1Click();
    }
    double longestToNoticeMs() const { return m_longestToNoticeNs / 1e6; }
    double longestLaunchMs() const { return m_longestLaunchNs / 1e6; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox *>(watched) && m_sincePress.isValid())
            m_longestToNoticeNs = qMax(m_longestToNoticeNs, m_sincePress.nsecsElapsed());
        return false;
    }

private:
    TForm1 &m_form;
    QElapsedTimer m_sincePress;
    qint64 m_longestToNoticeNs = 0;
    qint64 m_longestLaunchNs = 0;
};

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
    StepWatch steps(form);
    {
        ModalDriver driver;
        for (int i = 0; i < round.writes; ++i) {
            QTimer::singleShot(0, &form, [&steps] { steps.press(); });
            QTest::qWait(1);
            if (!QTest::qWaitFor([&] { return driver.texts.size() > i; }, 5000))
                std::printf("  Write %d showed no notice in 5 s\n", i + 1);
        }
    }
    const qint64 pressedMs = clock.elapsed();
    const bool allEnded = QTest::qWaitFor([&] { return countIn(ended) >= round.writes; }, 120000);
    // Each console needs a moment after its tool to end and be reaped.
    QElapsedTimer reaping;
    reaping.start();
    const bool reaped = QTest::qWaitFor([] {
        const Census left = census();
        return left.running + left.children + left.elsewhere == 0;
    }, 10000);
    const Census left = census();

    std::printf("%d %s Writes (pressed in %lld ms, all done in %lld ms)\n", round.writes,
                round.shown ? "shown" : "hidden", pressedMs, clock.elapsed());
    std::printf("  tools started       %d%s\n", countIn(started), allEnded ? "" : " (some did not end in 120 s)");
    std::printf("  still running       %d of its own (goal 0)\n", left.running);
    std::printf("  zombies left        %d of its own, %d reparented ones unreaped (goal 0)%s\n", left.children,
                left.elsewhere, reaped ? "" : " after 10 s");
    std::printf("  all reaped after    %lld ms\n", reaped ? reaping.elapsed() : -1);
    std::printf("  open descriptors    %d -> %d\n", descriptorsBefore, openDescriptors());
    std::printf("  resident memory     %.1f -> %.1f MiB (goal: back within 1 MiB)\n", rssBefore, residentMiB());
    std::printf("  longest loop block  %lld ms (goal under 50 ms)\n", watch.longestMs());
    std::printf("    press to notice   %.1f ms at most\n", steps.longestToNoticeMs());
    std::printf("    launch            %.1f ms at most\n", steps.longestLaunchMs());
}

} // namespace

int main(int argc, char *argv[])
{
    // As the programs do: without a session's runtime folder, Qt's complaint about it is not printed.
    silenceRuntimeFolderWarning();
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
