// The line of benches on loopback, with Debian's mosquitto started for the purpose:
// 1. RUNS boards written one after the other on one console (quellart-console with a fake tool, no
//    window): each result's time from the relay's put into the outbox (the time its name holds) to
//    a subscriber's receipt of it. Prints the median and the highest.
// 2. QUEUED results put into the outbox while the broker is down, the sender running and failing to
//    reach it; then the broker is started: the time until the sender has had every one
//    acknowledged (the outbox empty), and until the subscriber has every one. Twice: with the
//    broker saving its state as Debian's configuration has it, and on every change.
// Prints the machine's load before and after; exits 1 when a result did not arrive.
// Usage: bench_line [RUNS [QUEUED]]   (bench/line/run builds and runs it)

#include "consoleruns.h"
#include "linefolder.h"
#include "linestation.h"
#include "mosquittobroker.h"
#include "mqttsubscriber.h"
#include "outbox.h"
#include "presence.h"
#include "resultmessage.h"
#include "runid.h"
#include "runmessages.h"
#include "senderstart.h"
#include "textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int waitMs = 600000;

QString load()
{
    return readTextFile(QStringLiteral("/proc/loadavg")).section(u' ', 0, 2) + QStringLiteral(" on %1 cores").arg(QThread::idealThreadCount());
}

// The outbox's result names as they appear, each holding its put time: "<ns>-<run id>.json". The
// sender removes them within milliseconds, so the names are caught as they are renamed into place.
class PutWatch
{
public:
    explicit PutWatch(const QString &folder)
        : m_inotify(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        inotify_add_watch(m_inotify, QFile::encodeName(folder).constData(), IN_MOVED_TO);
    }
    ~PutWatch() { ::close(m_inotify); }

    // Reads what the kernel queued since the last call.
    void take()
    {
        alignas(inotify_event) char buffer[64 * 1024];
        ssize_t length;
        while ((length = ::read(m_inotify, buffer, sizeof buffer)) > 0) {
            for (char *at = buffer; at < buffer + length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(at);
                const std::string_view name(event->len ? event->name : "");
                if (lineoutbox::Outbox::isResultName(name))
                    m_putNs.insert(QString::fromStdString(std::string(lineoutbox::Outbox::runIdOf(name))),
                                   QString::fromLatin1(name.substr(0, 20)).toLongLong());
                at += sizeof(inotify_event) + event->len;
            }
        }
    }
    qint64 putNs(const QString &runId) const { return m_putNs.value(runId); }

private:
    int m_inotify;
    QHash<QString, qint64> m_putNs;
};

double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(fraction * double(values.size())))];
}

bool measureLatency(int runs)
{
    MosquittoBroker broker;
    if (!broker.start()) {
        std::printf("the broker did not start: %s\n", qPrintable(broker.problem()));
        return false;
    }
    LineStation station(QStringLiteral("bench-latency"), broker);
    MqttSubscriber subscriber(broker, station.runsTopic(), QStringLiteral("bench-latency-consumer"));
    if (!station.isValid() || !subscriber.start()) {
        std::printf("no station or no subscriber: %s\n", qPrintable(subscriber.problem()));
        return false;
    }
    const lineoutbox::Outbox outbox(lineoutbox::outboxPath((station.stateDirectory() + QStringLiteral("/quellart")).toStdString()));
    PutWatch puts(station.outboxFolder());
    ConsoleRuns console(QStringLiteral(QUELLART_CONSOLE), station.environment(), station.consoleCommand(0), runs);
    QElapsedTimer clock;
    clock.start();
    console.start();
    const auto received = [&] { return uniqueRuns(subscriber.messages(), station.runsTopic()).size(); };
    const bool done = QTest::qWaitFor(
        [&] {
            puts.take();
            return console.isDone() && received() >= runs;
        },
        waitMs);
    puts.take();
    const double seconds = double(clock.elapsed()) / 1000;

    QHash<QString, qint64> firstReceipt;
    for (const MqttSubscriber::Message &message : subscriber.messages()) {
        const QString runId = QJsonDocument::fromJson(message.payload).object().value(QStringLiteral("run_id")).toString();
        if (!firstReceipt.contains(runId))
            firstReceipt.insert(runId, message.receivedNs);
    }
    std::vector<double> latenciesMs;
    for (auto it = firstReceipt.cbegin(); it != firstReceipt.cend(); ++it)
        if (const qint64 put = puts.putNs(it.key()); put > 0)
            latenciesMs.push_back(double(it.value() - put) / 1e6);
    std::printf("1. %d runs on one console in %.1f s; %lld on the line, %zu with their put seen\n", runs, seconds,
                qlonglong(firstReceipt.size()), latenciesMs.size());
    if (!console.problem().isEmpty())
        std::printf("   %s\n", qPrintable(console.problem()));
    if (latenciesMs.empty())
        return false;
    const double median = percentile(latenciesMs, 0.5);
    std::printf("   put to broker: median %.1f ms, 90th %.1f ms, 99th %.1f ms, highest %.1f ms (target median <= 100 ms: %s)\n",
                median, percentile(latenciesMs, 0.9), percentile(latenciesMs, 0.99),
                *std::max_element(latenciesMs.begin(), latenciesMs.end()), median <= 100 ? "met" : "NOT met");
    return done && firstReceipt.size() == runs;
}

runlog::BenchLine queuedLine(int number)
{
    runlog::BenchLine line;
    line.started = "2026-12-18T09:00:00+01:00";
    line.centiseconds = 2641;
    line.result = "written";
    line.port = "/dev/ttyUSB0";
    line.adapterLocation = "1-1.2";
    line.deviceId = "0x0410";
    line.deviceName = "STM32F10xxx Medium-density";
    line.firmware = "/home/bench/firmware/app.bin";
    line.firmwareBytes = 65536;
    line.firmwareSha256 = std::string(64, 'a');
    line.bytesWritten = 65536;
    line.bytesVerified = 65536;
    line.record = "/home/bench/.local/state/quellart/runs/run-" + std::to_string(number) + ".log";
    return line;
}

bool measureQueue(int queued, bool saveOnEveryChange)
{
    MosquittoBroker::Settings settings;
    settings.saveOnEveryChange = saveOnEveryChange;
    MosquittoBroker broker(settings);
    if (!broker.start()) {
        std::printf("the broker did not start: %s\n", qPrintable(broker.problem()));
        return false;
    }
    LineStation station(QStringLiteral("bench-queue"), broker);
    MqttSubscriber subscriber(broker, station.runsTopic(), QStringLiteral("bench-queue-consumer"));
    if (!station.isValid() || !subscriber.start())
        return false;
    broker.stop();

    lineoutbox::Outbox outbox(lineoutbox::outboxPath((station.stateDirectory() + QStringLiteral("/quellart")).toStdString()));
    QElapsedTimer clock;
    clock.start();
    const std::string name = station.name().toStdString();
    for (int i = 0; i < queued; ++i) {
        const std::string runId = lineoutbox::newRunId();
        if (const lineoutbox::Put put = outbox.put(runId, lineoutbox::resultMessage(queuedLine(i), name, runId));
            !put.problem.empty()) {
            std::printf("put %d failed: %s\n", i, put.problem.c_str());
            return false;
        }
    }
    std::printf("2. %d results put into the outbox in %.1f s (%.2f MB), the broker down; it saves its state %s\n", queued,
                double(clock.elapsed()) / 1000, double(outbox.bytes()) / 1e6,
                saveOnEveryChange ? "on every change" : "every 30 minutes, as Debian's configuration has it");

    // Present as a Quellart process is, so that the sender stays while there is something to send.
    const lineoutbox::LineFolder folder(station.runtimeDirectory().toStdString());
    const lineoutbox::Presence presence(folder);
    std::vector<std::string> environment;
    for (const QString &entry : station.environment().toStringList())
        environment.push_back(entry.toStdString());
    std::vector<char *> environmentPointers;
    for (std::string &entry : environment)
        environmentPointers.push_back(entry.data());
    environmentPointers.push_back(nullptr);
    const std::string programFolder = QFileInfo(QStringLiteral(QUELLART_CONSOLE)).absolutePath().toStdString();
    if (!presence.held() || lineoutbox::startSender(programFolder, station.runtimeDirectory().toStdString(), environmentPointers.data()) != 0) {
        std::printf("the sender did not start\n");
        return false;
    }
    if (!QTest::qWaitFor([&] { return station.senderProblem() == QStringLiteral("unreachable"); }, 30000)) {
        std::printf("the sender never said the broker is unreachable (it said \"%s\")\n", qPrintable(station.senderProblem()));
        return false;
    }

    clock.restart();
    if (!broker.start())
        return false;
    const qint64 brokerUpMs = clock.elapsed();
    const bool acknowledged = QTest::qWaitFor([&] { return outbox.list().empty(); }, waitMs);
    const qint64 acknowledgedMs = clock.elapsed();
    const bool received = QTest::qWaitFor(
        [&] { return uniqueRuns(subscriber.messages(), station.runsTopic()).size() >= queued; }, waitMs);
    const qint64 receivedMs = clock.elapsed();
    std::printf("   broker started in %lld ms; all acknowledged after %.2f s (target <= 10 s: %s), all received after %.2f s\n",
                qlonglong(brokerUpMs), double(acknowledgedMs) / 1000,
                acknowledged && acknowledgedMs <= 10000 ? "met" : "NOT met", double(receivedMs) / 1000);
    if (!acknowledged || !received)
        std::printf("   %zu results left in the outbox, %lld received\n", outbox.list().size(),
                    qlonglong(uniqueRuns(subscriber.messages(), station.runsTopic()).size()));
    return acknowledged && received;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const int queued = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10000;
    std::printf("load before: %s\n", qPrintable(load()));
    const bool latency = measureLatency(runs);
    const bool queue = measureQueue(queued, false) && measureQueue(queued, true);
    std::printf("load after: %s\n", qPrintable(load()));
    return latency && queue ? 0 : 1;
}
