// The line view's live feed on loopback, with Debian's mosquitto started for the purpose: RESULTS
// results published one after the other by a simulated station (each acknowledged by the broker
// before the next, PAUSE ms apart), each one's time from the moment it is handed to libmosquitto
// to the moment the line view's feed says runArrived in the Qt thread. Prints the median, the 90th
// and 99th percentiles and the highest, and the machine's load before and after; exits 1 when a
// result did not arrive.
// With --painted, the time runs on to the moment the line view's window, holding a day of 5,000 runs
// already, has counted the result in its totals and its charts and painted itself.
// Usage: bench_line_live [--painted] [RESULTS [PAUSE]]   (bench/line-live/run builds and runs it)

#include "benchlog.h"
#include "brokerfeed.h"
#include "filterbar.h"
#include "generatedbenchlog.h"
#include "linepublisher.h"
#include "linestation.h"
#include "linewindow.h"
#include "mosquittobroker.h"
#include "resultmessage.h"
#include "runid.h"
#include "textfile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimeZone>

#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>
#include <cstdio>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int waitMs = 120000;
// A realistic day's runs in the window before the first result comes.
constexpr int runsOfTheDay = 5000;

QString load()
{
    return readTextFile(QStringLiteral("/proc/loadavg")).section(u' ', 0, 2) + QStringLiteral(" on %1 cores").arg(QThread::idealThreadCount());
}

double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(fraction * double(values.size())))];
}

// Notes when the window has painted itself: the window's update request is handled here, the
// widgets it marked painted into the backing store and flushed, and then the clock read.
class PaintClock : public QObject
{
public:
    PaintClock(QWidget *window, std::function<void()> painted)
        : QObject(window)
        , m_painted(std::move(painted))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return false;
        watched->removeEventFilter(this);
        watched->event(event);
        watched->installEventFilter(this);
        m_painted();
        return true;
    }

private:
    std::function<void()> m_painted;
};

// The window of the line view, with a day's runs from a generated bench log, every run counted.
std::unique_ptr<LineWindow> windowWithADay(const QString &benchLog, LiveSource *feed)
{
    const QDateTime midnight(QDate::currentDate(), QTime(0, 0), QTimeZone::systemTimeZone());
    const GeneratedBenchLog day = generateBenchLog(runsOfTheDay, 30, midnight, 8);
    if (!writeFile(benchLog, day.text))
        return nullptr;
    auto window = std::make_unique<LineWindow>(benchLog, QStringLiteral("line-view"), QList<LiveSource *>{feed});
    window->filterBar()->chooseRange(midnight, midnight.addDays(2));
    window->resize(1600, 1000);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()) || window->shownCount() != runsOfTheDay)
        return nullptr;
    return window;
}

} // namespace

int main(int argc, char **argv)
{
    // Qt takes its own arguments (-platform offscreen) out first.
    QApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    const bool painted = arguments.removeAll(QStringLiteral("--painted")) > 0;
    const int results = arguments.size() > 0 ? std::max(1, arguments[0].toInt()) : 1000;
    const int pauseMs = arguments.size() > 1 ? std::max(0, arguments[1].toInt()) : 5;
    std::printf("load before: %s\n", qPrintable(load()));

    MosquittoBroker broker;
    if (!broker.start()) {
        std::printf("the broker did not start: %s\n", qPrintable(broker.problem()));
        return 1;
    }
    LineStation view(QStringLiteral("line-view"), broker);
    QTemporaryDir state;
    LinePublisher bench(broker, QStringLiteral("bench-sim-1"));
    if (!view.isValid() || !state.isValid() || !bench.start()) {
        std::printf("no station or no publisher: %s\n", qPrintable(bench.problem()));
        return 1;
    }

    // One clock for both threads; each result's publish time by its run id.
    QElapsedTimer clock;
    clock.start();
    std::mutex mutex;
    QHash<QString, qint64> publishedNs;
    std::vector<double> latenciesMs;
    BrokerFeed feed(view.files().stationFile(), geteuid(), state.path() + QStringLiteral("/quellart"));
    const auto arrivedAt = [&](const QString &runId, qint64 now) {
        const std::lock_guard<std::mutex> lock(mutex);
        latenciesMs.push_back(double(now - publishedNs.value(runId, now)) / 1e6);
    };
    std::unique_ptr<LineWindow> window;
    QTemporaryDir benchLogFolder;
    // The runs that came, and those the window has counted but not yet painted.
    QStringList arrived;
    QStringList counted;
    if (painted) {
        window = windowWithADay(benchLogFolder.filePath(QStringLiteral("bench.csv")), &feed);
        if (!window) {
            std::printf("the window did not open with the day's %d runs\n", runsOfTheDay);
            return 1;
        }
        QObject::connect(window.get(), &LineWindow::refreshed, window.get(), [&] { counted += std::exchange(arrived, {}); });
        new PaintClock(window.get(), [&] {
            const qint64 now = clock.nsecsElapsed();
            for (const QString &runId : std::exchange(counted, {}))
                arrivedAt(runId, now);
        });
    }
    QObject::connect(&feed, &LiveSource::runArrived, &feed, [&](const LineRun &run) {
        if (painted)
            arrived.append(run.runId);
        else
            arrivedAt(run.runId, clock.nsecsElapsed());
    });
    // Subscribed once the station's retained presence arrives.
    bool subscribed = false;
    QObject::connect(&feed, &LiveSource::stationChanged, &feed, [&](const QString &, bool online) { subscribed = online; });
    const QString topicPrefix = QString::fromLatin1(LineStation::topicPrefix) + QStringLiteral("/bench-1/");
    if (!bench.publish(topicPrefix + QStringLiteral("status"), R"({"schema":1,"state":"online"})", true)
        || !QTest::qWaitFor([&] { return subscribed; }, waitMs)) {
        std::printf("the feed never subscribed: %s\n", qPrintable(feed.problem()));
        return 1;
    }

    // The station publishes from a thread of its own, so that the Qt thread is free to take each
    // result the moment it comes, as the line view's is.
    bool published = true;
    std::thread station([&] {
        runlog::BenchLine line;
        line.started = "2026-12-18T10:00:00+01:00";
        line.centiseconds = 2641;
        line.port = "/dev/ttyUSB0";
        line.firmware = "/home/bench/app.bin";
        line.firmwareBytes = 65536;
        for (int i = 0; i < results && published; ++i) {
            line.result = i % 7 == 0 ? "failed" : "written";
            line.cause = i % 7 == 0 ? "no-answer" : "";
            const std::string runId = lineoutbox::newRunId();
            const QByteArray message = QByteArray::fromStdString(lineoutbox::resultMessage(line, "bench-1", runId));
            {
                const std::lock_guard<std::mutex> lock(mutex);
                publishedNs.insert(QString::fromStdString(runId), clock.nsecsElapsed());
            }
            published = bench.publish(topicPrefix + QStringLiteral("runs"), message);
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        }
    });
    const bool all = QTest::qWaitFor(
        [&] {
            const std::lock_guard<std::mutex> lock(mutex);
            return latenciesMs.size() >= std::size_t(results);
        },
        waitMs);
    station.join();
    std::printf("%d results published %d ms apart, %zu arrived%s\n", results, pauseMs, latenciesMs.size(),
                published ? "" : qPrintable(QStringLiteral(" (publishing failed: %1)").arg(bench.problem())));
    if (!all || latenciesMs.empty())
        return 1;
    const double median = percentile(latenciesMs, 0.5);
    const double highest = *std::max_element(latenciesMs.begin(), latenciesMs.end());
    std::printf("publish to %s: median %.2f ms, 90th %.2f ms, 99th %.2f ms, highest %.2f ms "
                "(target <= 100 ms: %s)\n",
                painted ? "the window counted and painted, 5,000 runs in it" : "runArrived in the Qt thread",
                median, percentile(latenciesMs, 0.9), percentile(latenciesMs, 0.99), highest, highest <= 100 ? "met" : "NOT met");
    std::printf("load after: %s\n", qPrintable(load()));
    return 0;
}
