#include "consoleruns.h"
#include "linefolder.h"
#include "linestation.h"
#include "mosquittobroker.h"
#include "mqttsubscriber.h"
#include "presence.h"
#include "runmessages.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <csignal>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

// The line of benches, end to end: quellart-console runs boards against fake tools on stations whose
// station files name a real mosquitto; the line's sender takes each result from the outbox to the
// broker; a subscriber reads what the line's software would.
class TestE2eLine : public QObject
{
    Q_OBJECT

private slots:
    void everyRunReachesTheLineAsTheBenchLogHasIt();
    void presenceAndPortsAreRetained();
    void brokerAwayMidBatchLosesNothing_data();
    void brokerAwayMidBatchLosesNothing();
    void senderKilledBeforeTheAcknowledgementSendsWithTheNextRun();
    void refusedConnectionKeepsTheResults_data();
    void refusedConnectionKeepsTheResults();
    void stationFileOthersMayWriteIsRefused_data();
    void stationFileOthersMayWriteIsRefused();

private:
    // Runs the consoles of the stations side by side, count runs each, to their end.
    static bool runBatches(std::vector<std::unique_ptr<ConsoleRuns>> &batches, int timeoutMs);
    static bool batchesEnd(std::vector<std::unique_ptr<ConsoleRuns>> &batches, int timeoutMs);
    static std::unique_ptr<ConsoleRuns> batch(LineStation &station, int console, int count);
    // One run on console 0 of the station, to its end.
    static bool runOnce(LineStation &station);
};

namespace {

const QString console = QStringLiteral(QUELLART_CONSOLE);
// Long enough for a loaded machine running the sanitized build; waiting stops as soon as the
// awaited thing is there.
constexpr int waitMs = 60000;
// A sender with no Quellart process left sends for 10 s more at most, then ends.
constexpr int senderEndMs = 30000;

QString everyTopicOf(const QString &station)
{
    return QStringLiteral("%1/%2/#").arg(QString::fromLatin1(LineStation::topicPrefix), station);
}

// How long a test waits to see that nothing arrives where nothing should: beyond the time a sender
// takes to start and send on this machine, which bench/line measures in milliseconds.
constexpr int quietMs = 3000;

// Waits until the line has count runs of the station, each once, then sets them against the
// station's bench log; empty when they are the same, in the same order.
QString lineAgainstBenchLog(const MqttSubscriber &subscriber, const LineStation &station, qsizetype count)
{
    const auto received = [&] { return uniqueRuns(subscriber.messages(), station.runsTopic()); };
    const bool arrived = QTest::qWaitFor([&] { return received().size() >= count; }, waitMs);
    const QList<QHash<QString, QString>> rows = station.benchRows();
    if (rows.size() != count)
        return QStringLiteral("%1: %2 lines in the bench log, not %3").arg(station.name()).arg(rows.size()).arg(count);
    QString difference = differenceFromBenchLog(received(), rows, station.name());
    if (!arrived && difference.isEmpty())
        difference = QStringLiteral("%1: the runs arrived late").arg(station.name());
    if (!difference.isEmpty())
        difference += QStringLiteral("\n(the sender's problem: \"%1\", %2 results in the outbox)")
                          .arg(station.senderProblem())
                          .arg(station.outboxNames().size());
    return difference;
}

bool senderEnds(const LineStation &station)
{
    return QTest::qWaitFor([&] { return station.senderProcesses().isEmpty(); }, senderEndMs);
}

} // namespace

bool TestE2eLine::runBatches(std::vector<std::unique_ptr<ConsoleRuns>> &batches, int timeoutMs)
{
    for (const auto &runs : batches)
        runs->start();
    return batchesEnd(batches, timeoutMs);
}

bool TestE2eLine::batchesEnd(std::vector<std::unique_ptr<ConsoleRuns>> &batches, int timeoutMs)
{
    return QTest::qWaitFor(
        [&] {
            for (const auto &runs : batches)
                if (!runs->isDone())
                    return false;
            return true;
        },
        timeoutMs);
}

std::unique_ptr<ConsoleRuns> TestE2eLine::batch(LineStation &station, int consoleNumber, int count)
{
    return std::make_unique<ConsoleRuns>(console, station.environment(), station.consoleCommand(consoleNumber), count);
}

bool TestE2eLine::runOnce(LineStation &station)
{
    std::vector<std::unique_ptr<ConsoleRuns>> one;
    one.push_back(batch(station, 0, 1));
    return runBatches(one, waitMs) && one.front()->problem().isEmpty();
}

// Eight benches, each on its own PC with its own sender, write 125 boards each, one in five of
// them failing: the line receives every run once its duplicates are set aside, each with exactly
// the facts of its bench log line, in the order of the bench log.
void TestE2eLine::everyRunReachesTheLineAsTheBenchLogHasIt()
{
    constexpr int stations = 8;
    constexpr int runsEach = 125;
    MosquittoBroker broker;
    QVERIFY2(broker.start(), qPrintable(broker.problem()));
    MqttSubscriber subscriber(broker, QStringLiteral("%1/+/runs").arg(QString::fromLatin1(LineStation::topicPrefix)),
                              u"line-consumer"_s);
    QVERIFY2(subscriber.start(), qPrintable(subscriber.problem()));

    std::vector<std::unique_ptr<LineStation>> benches;
    std::vector<std::unique_ptr<ConsoleRuns>> batches;
    for (int i = 1; i <= stations; ++i) {
        benches.push_back(std::make_unique<LineStation>(u"bench-%1"_s.arg(i), broker));
        QVERIFY(benches.back()->isValid());
        batches.push_back(batch(*benches.back(), 0, runsEach));
    }
    QVERIFY(runBatches(batches, 480000));
    for (const auto &runs : batches)
        QVERIFY2(runs->problem().isEmpty(), qPrintable(runs->problem()));

    for (const auto &bench : benches) {
        const QString difference = lineAgainstBenchLog(subscriber, *bench, runsEach);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // Acknowledged, so gone from the outbox.
        QTRY_COMPARE_WITH_TIMEOUT(bench->outboxNames(), QStringList(), waitMs);
    }
    const QList<QHash<QString, QString>> sample = benches.front()->benchRows();
    QCOMPARE(sample[3].value(u"result"_s), u"written"_s);
    QVERIFY(sample[4].value(u"result"_s) != u"written"_s);
}

// The station says it is there while a Quellart process runs and that it is gone once none does,
// and each port's last state stays on the broker for whoever subscribes later.
void TestE2eLine::presenceAndPortsAreRetained()
{
    MosquittoBroker broker;
    QVERIFY2(broker.start(), qPrintable(broker.problem()));
    LineStation station(u"bench-presence"_s, broker);
    QVERIFY(station.isValid());
    MqttSubscriber watcher(broker, everyTopicOf(station.name()), u"presence-watcher"_s);
    QVERIFY2(watcher.start(), qPrintable(watcher.problem()));

    QVERIFY(runOnce(station));
    QVERIFY(watcher.waitForCountOn(station.runsTopic(), 1, waitMs));
    QVERIFY(senderEnds(station));

    MqttSubscriber later(broker, everyTopicOf(station.name()), u"presence-later"_s);
    QVERIFY2(later.start(), qPrintable(later.problem()));
    QVERIFY(later.waitForCountOn(station.statusTopic(), 1, waitMs));
    QVERIFY(later.waitForCountOn(station.portTopic(0), 1, waitMs));
    const MqttSubscriber::Message status = later.messagesOn(station.statusTopic()).constFirst();
    QVERIFY(status.retained);
    const QJsonObject statusObject = QJsonDocument::fromJson(status.payload).object();
    QCOMPARE(statusObject.value(u"schema"_s), QJsonValue(1));
    QCOMPARE(statusObject.value(u"state"_s), QJsonValue(u"offline"_s));
    // It had said online while it sent.
    const QList<MqttSubscriber::Message> seen = watcher.messagesOn(station.statusTopic());
    QVERIFY(!seen.isEmpty());
    QCOMPARE(QJsonDocument::fromJson(seen.constFirst().payload).object().value(u"state"_s), QJsonValue(u"online"_s));

    const MqttSubscriber::Message port = later.messagesOn(station.portTopic(0)).constFirst();
    QVERIFY(port.retained);
    const QJsonObject portObject = QJsonDocument::fromJson(port.payload).object();
    const QJsonObject run = QJsonDocument::fromJson(watcher.messagesOn(station.runsTopic()).constFirst().payload).object();
    QCOMPARE(portObject.value(u"state"_s), QJsonValue(u"done"_s));
    QCOMPARE(portObject.value(u"result"_s), run.value(u"result"_s));
    QCOMPARE(portObject.value(u"run_id"_s), run.value(u"run_id"_s));
    QCOMPARE(portObject.value(u"port"_s), QJsonValue(LineStation::port(0)));
}

void TestE2eLine::brokerAwayMidBatchLosesNothing_data()
{
    QTest::addColumn<bool>("killed"); // hung, then killed; else stopped as a service stops
    QTest::addColumn<int>("outages");

    QTest::newRow("hung with results unacknowledged, then killed") << true << 1;
    QTest::newRow("stopped and started twice") << false << 2;
}

// The broker goes away in the middle of two benches' batches: it hangs with results sent to it and
// not acknowledged, and dies, as a server that loses its power; or its service is stopped and
// started again, twice. Every result reaches the line all the same, and while the broker was away
// the state said so.
void TestE2eLine::brokerAwayMidBatchLosesNothing()
{
    QFETCH(bool, killed);
    QFETCH(int, outages);
    constexpr int runsEach = 40;
    MosquittoBroker broker;
    QVERIFY2(broker.start(), qPrintable(broker.problem()));
    MqttSubscriber subscriber(broker, QStringLiteral("%1/+/runs").arg(QString::fromLatin1(LineStation::topicPrefix)),
                              u"line-consumer"_s);
    QVERIFY2(subscriber.start(), qPrintable(subscriber.problem()));
    LineStation first(u"bench-1"_s, broker);
    LineStation second(u"bench-2"_s, broker);
    QVERIFY(first.isValid() && second.isValid());
    std::vector<std::unique_ptr<ConsoleRuns>> batches;
    batches.push_back(batch(first, 0, runsEach));
    batches.push_back(batch(second, 0, runsEach));
    for (const auto &runs : batches)
        runs->start();

    // Each outage begins a part of the way into the first bench's batch, and lasts while three of
    // its results come to wait, so that the batch is never over before it.
    for (int outage = 1; outage <= outages; ++outage) {
        QTRY_VERIFY_WITH_TIMEOUT(first.benchRows().size() >= outage * runsEach / (outages + 2), waitMs);
        if (killed) {
            broker.pause();
            const qsizetype runsBefore = first.benchRows().size();
            QTRY_VERIFY_WITH_TIMEOUT(first.benchRows().size() >= runsBefore + 3, waitMs);
            broker.kill();
        } else {
            broker.stop();
        }
        QTRY_COMPARE_WITH_TIMEOUT(first.senderProblem(), u"unreachable"_s, waitMs);
        QVERIFY(!first.senderConnected());
        QTRY_VERIFY_WITH_TIMEOUT(first.outboxNames().size() >= 3, waitMs);
        QVERIFY2(broker.start(), qPrintable(broker.problem()));
    }

    QVERIFY(batchesEnd(batches, 240000));
    for (LineStation *station : {&first, &second}) {
        const QString difference = lineAgainstBenchLog(subscriber, *station, runsEach);
        QVERIFY2(difference.isEmpty(), qPrintable(difference + u'\n' + broker.log().right(2000)));
        QTRY_COMPARE_WITH_TIMEOUT(station->outboxNames(), QStringList(), waitMs);
    }
    QTRY_COMPARE_WITH_TIMEOUT(first.senderProblem(), u"none"_s, waitMs);
}

// The result is in the outbox and sent, and the sender dies before the broker has acknowledged
// it: the result stays in the outbox while no Quellart process runs, and the next run's sender
// takes it to the line, before the next run's own.
void TestE2eLine::senderKilledBeforeTheAcknowledgementSendsWithTheNextRun()
{
    MosquittoBroker broker;
    QVERIFY2(broker.start(), qPrintable(broker.problem()));
    LineStation station(u"bench-killed"_s, broker);
    QVERIFY(station.isValid());
    MqttSubscriber subscriber(broker, station.runsTopic(), u"line-consumer"_s);
    QVERIFY2(subscriber.start(), qPrintable(subscriber.problem()));
    // Present as a main window is, so that the sender stays connected between runs.
    const lineoutbox::LineFolder folder(station.runtimeDirectory().toStdString());
    auto presence = std::make_unique<lineoutbox::Presence>(folder);
    QVERIFY(presence->held());
    QVERIFY(runOnce(station));
    QVERIFY(subscriber.waitForCount(1, waitMs));
    QVERIFY(station.senderConnected());

    // A broker that hangs takes the sender's message and acknowledges nothing.
    broker.pause();
    QVERIFY(runOnce(station));
    QCOMPARE(station.outboxNames().size(), 1);
    QTest::qWait(1000); // time for the sender to send it
    const QList<int> senders = station.senderProcesses();
    QVERIFY(!senders.isEmpty());
    for (const int sender : senders)
        QCOMPARE(::kill(sender, SIGKILL), 0);
    QTRY_VERIFY_WITH_TIMEOUT(station.senderProcesses().isEmpty(), waitMs);
    // What the hung broker took unread goes with it.
    broker.kill();
    QVERIFY2(broker.start(), qPrintable(broker.problem()));
    presence.reset();

    QTest::qWait(quietMs);
    // The restarted broker may deliver the first run once more, as QoS 1 allows: runs are counted
    // by their ids.
    QCOMPARE(uniqueRuns(subscriber.messages(), station.runsTopic()).size(), 1);
    QCOMPARE(station.outboxNames().size(), 1);

    QVERIFY(runOnce(station));
    const QString difference = lineAgainstBenchLog(subscriber, station, 3);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QTRY_COMPARE_WITH_TIMEOUT(station.outboxNames(), QStringList(), waitMs);
}

void TestE2eLine::refusedConnectionKeepsTheResults_data()
{
    QTest::addColumn<MosquittoBroker::Transport>("transport");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("problem");

    QTest::newRow("a wrong password") << MosquittoBroker::Transport::Plain << u"bench-1"_s << u"password"_s
                                      << u"credentials-refused"_s;
    QTest::newRow("no user for a broker that wants one")
        << MosquittoBroker::Transport::Plain << u"bench-1"_s << u"no credentials"_s << u"credentials-refused"_s;
    QTest::newRow("a credentials file others may read")
        << MosquittoBroker::Transport::Plain << u"bench-1"_s << u"mode"_s << u"credentials-unusable"_s;
    QTest::newRow("a certificate another CA signed") << MosquittoBroker::Transport::Tls << QString() << u"ca"_s
                                                     << u"certificate-refused"_s;
}

// The broker refuses the station, or the station the broker: the result waits in the outbox, the
// sender's state names why, and nothing reaches the line; set right, the next run sends both.
void TestE2eLine::refusedConnectionKeepsTheResults()
{
    QFETCH(MosquittoBroker::Transport, transport);
    QFETCH(QString, user);
    QFETCH(QString, fault);
    QFETCH(QString, problem);
    MosquittoBroker::Settings settings;
    settings.transport = transport;
    settings.allowAnonymous = user.isEmpty();
    settings.user = user;
    settings.password = user.isEmpty() ? QString() : u"the line's secret"_s;
    MosquittoBroker broker(settings);
    QVERIFY2(broker.start(), qPrintable(broker.problem()));
    LineStation station(u"bench-refused"_s, broker);
    QVERIFY(station.isValid());
    MqttSubscriber subscriber(broker, everyTopicOf(station.name()), u"line-consumer"_s);
    QVERIFY2(subscriber.start(), qPrintable(subscriber.problem()));

    if (fault == u"password"_s)
        QVERIFY(station.files().writeCredentials(user, u"a guess"_s));
    else if (fault == u"no credentials"_s)
        QVERIFY(station.files().writeStation(station.stationText().replace("credentials-file", "# credentials-file")));
    else if (fault == u"mode"_s)
        QVERIFY(station.files().writeCredentials(user, settings.password, StationFiles::credentialsMode | QFileDevice::ReadOther));
    else
        QVERIFY(station.files().writeStation(station.stationText(broker.otherCaFile())));

    QVERIFY(runOnce(station));
    QTRY_COMPARE_WITH_TIMEOUT(station.senderProblem(), problem, waitMs);
    QVERIFY(!station.senderConnected());
    QCOMPARE(station.benchRows().size(), 1);
    QCOMPARE(station.outboxNames().size(), 1);
    QVERIFY(senderEnds(station));
    QCOMPARE(subscriber.messages().size(), 0);
    QCOMPARE(station.outboxNames().size(), 1);

    QVERIFY(station.files().writeStation(station.stationText()));
    if (!user.isEmpty())
        QVERIFY(station.files().writeCredentials(user, settings.password));
    QVERIFY(runOnce(station));
    const QString difference = lineAgainstBenchLog(subscriber, station, 2);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QTRY_COMPARE_WITH_TIMEOUT(station.senderProblem(), u"none"_s, waitMs);
}

void TestE2eLine::stationFileOthersMayWriteIsRefused_data()
{
    QTest::addColumn<QFileDevice::Permissions>("mode");
    QTest::addColumn<bool>("refused");

    QTest::newRow("its owner alone may write: read") << StationFiles::stationMode << false;
    QTest::newRow("its group may write") << (StationFiles::stationMode | QFileDevice::WriteGroup) << true;
    QTest::newRow("anyone may write") << (StationFiles::stationMode | QFileDevice::WriteOther) << true;
}

// A station file that someone besides its owner could have changed names nothing: a broker named
// in it might be anyone's. The run is written and logged on the bench as ever; nothing is queued
// for the line, and nothing reaches the broker it names.
void TestE2eLine::stationFileOthersMayWriteIsRefused()
{
    QFETCH(QFileDevice::Permissions, mode);
    QFETCH(bool, refused);
    MosquittoBroker broker;
    QVERIFY2(broker.start(), qPrintable(broker.problem()));
    LineStation station(u"bench-open"_s, broker);
    QVERIFY(station.isValid());
    QVERIFY(station.files().writeStation(station.stationText(), mode));
    MqttSubscriber subscriber(broker, everyTopicOf(station.name()), u"line-consumer"_s);
    QVERIFY2(subscriber.start(), qPrintable(subscriber.problem()));

    QVERIFY(runOnce(station));
    QCOMPARE(station.benchRows().size(), 1);
    if (!refused) {
        QVERIFY(subscriber.waitForCountOn(station.runsTopic(), 1, waitMs));
        return;
    }
    QCOMPARE(station.outboxNames(), QStringList());
    QTest::qWait(quietMs);
    QVERIFY(senderEnds(station));
    QCOMPARE(subscriber.messages().size(), 0);
}

QTEST_GUILESS_MAIN(TestE2eLine)
#include "test_e2e_line.moc"
