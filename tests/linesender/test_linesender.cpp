#include "benchlog.h"
#include "linefolder.h"
#include "linestation.h"
#include "mosquittobroker.h"
#include "mqttsubscriber.h"
#include "outbox.h"
#include "portstate.h"
#include "presence.h"
#include "resultmessage.h"
#include "runid.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <memory>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int waitMs = 20000;
// How long a test watches for something that must not happen.
constexpr int quietMs = 1500;

// quellart-line-sender as a Quellart process starts it, for a station, in the foreground so that the
// test can signal it.
class Sender
{
public:
    explicit Sender(const LineStation &station)
    {
        m_process.setProcessEnvironment(station.environment());
        m_process.setProgram(QStringLiteral(QUELLART_LINE_SENDER));
        m_process.setArguments({QFileInfo(station.lineFolder()).path()});
    }
    ~Sender()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(waitMs);
        }
    }
    bool start()
    {
        m_process.start();
        return m_process.waitForStarted(waitMs);
    }
    void signal(int number) { ::kill(pid_t(m_process.processId()), number); }
    // Whether it ended by itself within the time, with status 0.
    bool endsWell(int withinMs)
    {
        if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(withinMs))
            return false;
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }
    bool isRunning() const { return m_process.state() == QProcess::Running; }

private:
    QProcess m_process;
};

// A Quellart process's presence on the station, as the main window or a relay holds it.
struct Present
{
    explicit Present(const LineStation &station)
        : folder(QFileInfo(station.lineFolder()).path().toStdString())
        , presence(std::make_unique<lineoutbox::Presence>(folder))
    {
    }
    lineoutbox::LineFolder folder;
    std::unique_ptr<lineoutbox::Presence> presence;
};

// Puts a run's result into the station's outbox as a relay does; returns its run id.
QString putResult(const LineStation &station, int run)
{
    runlog::BenchLine line;
    line.started = "2026-12-18T10:00:00+01:00";
    line.centiseconds = 1000 + run;
    line.result = "written";
    line.port = LineStation::port(run % 8).toStdString();
    line.firmwareBytes = 20000;
    const std::string runId = lineoutbox::newRunId();
    lineoutbox::Outbox outbox(station.outboxFolder().toStdString());
    const lineoutbox::Put put = outbox.put(runId, lineoutbox::resultMessage(line, station.name().toStdString(), runId));
    return put.problem.empty() ? QString::fromStdString(runId) : QString();
}

QStringList putResults(const LineStation &station, int count)
{
    QStringList runIds;
    for (int run = 0; run < count; ++run)
        runIds << putResult(station, run);
    return runIds;
}

// The run ids of the messages on the topic, in the order they came.
QStringList receivedRunIds(const MqttSubscriber &subscriber, const QString &topic)
{
    QStringList runIds;
    for (const MqttSubscriber::Message &message : subscriber.messagesOn(topic))
        runIds << QJsonDocument::fromJson(message.payload).object().value(u"run_id"_s).toString();
    return runIds;
}

// Whether a sender holds the station's sender.lock.
bool senderLockHeld(const LineStation &station)
{
    const int lock = open(QFile::encodeName(station.lineFolder() + u"/sender.lock"_s).constData(), O_RDWR | O_CLOEXEC);
    const bool held = lock >= 0 && flock(lock, LOCK_EX | LOCK_NB) != 0;
    if (lock >= 0)
        close(lock);
    return held;
}

QString lastState(const MqttSubscriber &subscriber, const QString &topic)
{
    const QList<MqttSubscriber::Message> messages = subscriber.messagesOn(topic);
    return messages.isEmpty() ? QString() : QJsonDocument::fromJson(messages.last().payload).object().value(u"state"_s).toString();
}

} // namespace

class TestLineSender : public QObject
{
    Q_OBJECT

private slots:
    // Oldest first, each result removed from the outbox only once the broker acknowledged it: a
    // broker that hangs gets the message and acknowledges nothing, and the result stays.
    void sendsOldestFirstAndRemovesOnlyWhenAcknowledged()
    {
        MosquittoBroker broker;
        QVERIFY2(broker.start(), qPrintable(broker.problem()));
        LineStation station(u"bench-1"_s, broker);
        QVERIFY(station.isValid());
        MqttSubscriber subscriber(broker, station.runsTopic(), u"line-consumer"_s);
        QVERIFY2(subscriber.start(), qPrintable(subscriber.problem()));
        const Present present(station);
        QStringList runIds = putResults(station, 3);
        Sender sender(station);
        QVERIFY(sender.start());
        QVERIFY(subscriber.waitForCount(3, waitMs));
        QTRY_COMPARE_WITH_TIMEOUT(station.outboxNames(), QStringList(), waitMs);
        QCOMPARE(station.senderProblem(), u"none"_s);
        QVERIFY(station.senderConnected());

        // A result put while the sender runs leaves at once, as the outbox is watched.
        runIds << putResult(station, 3);
        QVERIFY(subscriber.waitForCount(4, waitMs));
        QTRY_COMPARE_WITH_TIMEOUT(station.outboxNames(), QStringList(), waitMs);

        broker.pause();
        runIds << putResult(station, 4);
        QTest::qWait(quietMs);
        QCOMPARE(station.outboxNames().size(), 1);
        broker.resume();
        QVERIFY(subscriber.waitForCount(5, waitMs));
        QTRY_COMPARE_WITH_TIMEOUT(station.outboxNames(), QStringList(), waitMs);
        QCOMPARE(receivedRunIds(subscriber, station.runsTopic()), runIds);
        // Every message is the result as it was put, the station's name included.
        const QJsonObject first = QJsonDocument::fromJson(subscriber.messages().first().payload).object();
        QCOMPARE(first.value(u"station"_s).toString(), u"bench-1"_s);
        QCOMPARE(first.value(u"schema"_s).toInt(), 1);
        QVERIFY(!subscriber.messages().first().retained);
    }

    // The broker is not there when the sender starts: it says so, keeps the results, and sends them
    // once the broker is up.
    void brokerDownAtFirstThenStarted()
    {
        MosquittoBroker broker;
        QVERIFY2(broker.start(), qPrintable(broker.problem()));
        LineStation station(u"bench-2"_s, broker);
        QVERIFY(station.isValid());
        MqttSubscriber subscriber(broker, station.runsTopic(), u"line-consumer"_s);
        QVERIFY2(subscriber.start(), qPrintable(subscriber.problem()));
        broker.stop();
        const Present present(station);
        const QStringList runIds = putResults(station, 2);
        Sender sender(station);
        QVERIFY(sender.start());
        QTRY_COMPARE_WITH_TIMEOUT(station.senderProblem(), u"unreachable"_s, waitMs);
        QVERIFY(!station.senderConnected());
        QTest::qWait(quietMs);
        QCOMPARE(station.outboxNames().size(), 2);
        QVERIFY2(broker.start(), qPrintable(broker.problem()));
        QVERIFY(subscriber.waitForCount(2, waitMs));
        QCOMPARE(receivedRunIds(subscriber, station.runsTopic()), runIds);
        QTRY_COMPARE_WITH_TIMEOUT(station.outboxNames(), QStringList(), waitMs);
        QTRY_COMPARE_WITH_TIMEOUT(station.senderProblem(), u"none"_s, waitMs);
    }

    // The broker dies in the middle of a batch, as a server that loses its power, and comes back:
    // nothing is lost, whatever was on its way.
    void brokerKilledMidBatchLosesNothing()
    {
        constexpr int results = 3000;
        MosquittoBroker broker;
        QVERIFY2(broker.start(), qPrintable(broker.problem()));
        LineStation station(u"bench-3"_s, broker);
        QVERIFY(station.isValid());
        MqttSubscriber subscriber(broker, station.runsTopic(), u"line-consumer"_s);
        QVERIFY2(subscriber.start(), qPrintable(subscriber.problem()));
        const Present present(station);
        const QStringList runIds = putResults(station, results);
        QVERIFY(!runIds.contains(QString()));
        Sender sender(station);
        QVERIFY(sender.start());
        QVERIFY(subscriber.waitForCount(results / 10, waitMs));
        broker.kill();
        QVERIFY(station.outboxNames().size() > 0);
        QTRY_COMPARE_WITH_TIMEOUT(station.senderProblem(), u"unreachable"_s, waitMs);
        QVERIFY2(broker.start(), qPrintable(broker.problem()));
        QTRY_COMPARE_WITH_TIMEOUT(station.outboxNames(), QStringList(), waitMs);
        // Sent at least once: every result is among what came, each more than once at most where
        // the broker died before its acknowledgement left.
        QTRY_VERIFY_WITH_TIMEOUT(QSet<QString>(runIds.begin(), runIds.end()).subtract([&] {
                                     const QStringList got = receivedRunIds(subscriber, station.runsTopic());
                                     return QSet<QString>(got.begin(), got.end());
                                 }()).isEmpty(),
                                 waitMs);
    }

    // The sender dies after the put and before the broker's acknowledgement: the result stays in
    // the outbox, and the next sender sends it.
    void senderKilledBeforeTheAcknowledgementNextSenderSends()
    {
        MosquittoBroker broker;
        QVERIFY2(broker.start(), qPrintable(broker.problem()));
        LineStation station(u"bench-4"_s, broker);
        QVERIFY(station.isValid());
        MqttSubscriber subscriber(broker, station.runsTopic(), u"line-consumer"_s);
        QVERIFY2(subscriber.start(), qPrintable(subscriber.problem()));
        const Present present(station);
        broker.pause();
        const QString runId = putResult(station, 0);
        {
            Sender first(station);
            QVERIFY(first.start());
            QTest::qWait(quietMs); // time to connect and send, as far as the hung broker lets it
            first.signal(SIGKILL);
            QVERIFY(!first.endsWell(waitMs));
        }
        // What the hung broker took unread goes with it.
        broker.kill();
        QVERIFY2(broker.start(), qPrintable(broker.problem()));
        QTest::qWait(quietMs);
        QCOMPARE(subscriber.messages().size(), 0);
        QCOMPARE(station.outboxNames().size(), 1);

        Sender next(station);
        QVERIFY(next.start());
        QVERIFY(subscriber.waitForCount(1, waitMs));
        QCOMPARE(receivedRunIds(subscriber, station.runsTopic()), QStringList{runId});
        QTRY_COMPARE_WITH_TIMEOUT(station.outboxNames(), QStringList(), waitMs);
    }

    // The station's presence, retained: online while the sender is connected; offline when it ends,
    // however it ends; for a killed sender, the broker says it by the last will.
    void statusOnlineThenOffline_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("the last Quellart process ends") << u"nobody present"_s;
        QTest::newRow("asked to end") << u"SIGTERM"_s;
        QTest::newRow("killed: the last will") << u"SIGKILL"_s;
    }
    void statusOnlineThenOffline()
    {
        QFETCH(QString, end);
        MosquittoBroker broker;
        QVERIFY2(broker.start(), qPrintable(broker.problem()));
        LineStation station(u"bench-5"_s, broker);
        QVERIFY(station.isValid());
        MqttSubscriber watcher(broker, station.statusTopic(), u"status-watcher"_s);
        QVERIFY2(watcher.start(), qPrintable(watcher.problem()));
        Present present(station);
        Sender sender(station);
        QVERIFY(sender.start());
        QTRY_COMPARE_WITH_TIMEOUT(lastState(watcher, station.statusTopic()), u"online"_s, waitMs);
        {
            MqttSubscriber late(broker, station.statusTopic(), u"late-watcher"_s);
            QVERIFY2(late.start(), qPrintable(late.problem()));
            QVERIFY(late.waitForCount(1, waitMs));
            QVERIFY(late.messages().first().retained);
            QCOMPARE(lastState(late, station.statusTopic()), u"online"_s);
        }
        QVERIFY(sender.isRunning());
        if (end == u"nobody present")
            present.presence.reset();
        else
            sender.signal(end == u"SIGTERM" ? SIGTERM : SIGKILL);
        if (end == u"SIGKILL") {
            QVERIFY(!sender.endsWell(waitMs));
        } else {
            QVERIFY(sender.endsWell(waitMs));
            QVERIFY(!senderLockHeld(station));
        }
        QTRY_COMPARE_WITH_TIMEOUT(lastState(watcher, station.statusTopic()), u"offline"_s, waitMs);
        MqttSubscriber late(broker, station.statusTopic(), u"later-watcher"_s);
        QVERIFY2(late.start(), qPrintable(late.problem()));
        QVERIFY(late.waitForCount(1, waitMs));
        QCOMPARE(lastState(late, station.statusTopic()), u"offline"_s);
    }

    // Asked to end, the sender waits for the broker's acknowledgement of its offline only so long: a
    // broker that hangs does not keep it.
    void endsWhileTheBrokerHangs()
    {
        MosquittoBroker broker;
        QVERIFY2(broker.start(), qPrintable(broker.problem()));
        LineStation station(u"bench-9"_s, broker);
        QVERIFY(station.isValid());
        const Present present(station);
        putResults(station, 1);
        Sender sender(station);
        QVERIFY(sender.start());
        QTRY_COMPARE_WITH_TIMEOUT(station.outboxNames(), QStringList(), waitMs);
        broker.pause();
        sender.signal(SIGTERM);
        QVERIFY(sender.endsWell(waitMs));
        QVERIFY(!senderLockHeld(station));
        broker.resume();
    }

    // A connection refused, or a station file refused: said in one word, and the results kept; a
    // sender that stays sends them once the files are set right.
    void refusedSaysWhyAndKeepsTheResults_data()
    {
        QTest::addColumn<MosquittoBroker::Transport>("transport");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<bool>("senderStays");
        QTest::newRow("a wrong password") << MosquittoBroker::Transport::Plain << u"password"_s << u"credentials-refused"_s << true;
        QTest::newRow("a certificate the CA did not sign")
            << MosquittoBroker::Transport::Tls << u"certificate"_s << u"certificate-refused"_s << true;
        QTest::newRow("plain mqtt the station file does not allow")
            << MosquittoBroker::Transport::Plain << u"plain"_s << u"station-refused"_s << false;
        QTest::newRow("credentials others may read")
            << MosquittoBroker::Transport::Plain << u"readable"_s << u"credentials-unusable"_s << false;
    }
    void refusedSaysWhyAndKeepsTheResults()
    {
        QFETCH(MosquittoBroker::Transport, transport);
        QFETCH(QString, fault);
        QFETCH(QString, problem);
        QFETCH(bool, senderStays);
        MosquittoBroker::Settings settings;
        settings.transport = transport;
        settings.allowAnonymous = false;
        settings.user = u"bench-6"_s;
        settings.password = u"right horse battery"_s;
        MosquittoBroker broker(settings);
        QVERIFY2(broker.start(), qPrintable(broker.problem()));
        LineStation station(u"bench-6"_s, broker);
        QVERIFY(station.isValid());
        if (fault == u"password")
            QVERIFY(station.files().writeCredentials(settings.user, u"wrong"_s));
        if (fault == u"certificate")
            QVERIFY(station.files().writeStation(station.stationText(broker.otherCaFile())));
        if (fault == u"plain")
            QVERIFY(station.files().writeStation(station.stationText().replace("plain-mqtt = allowed\n", "")));
        if (fault == u"readable")
            QVERIFY(station.files().writeCredentials(settings.user, settings.password,
                                                     StationFiles::credentialsMode | QFileDevice::ReadOther));
        MqttSubscriber subscriber(broker, station.runsTopic(), u"line-consumer"_s);
        QVERIFY2(subscriber.start(), qPrintable(subscriber.problem()));
        const Present present(station);
        putResults(station, 2);
        Sender sender(station);
        QVERIFY(sender.start());
        QTRY_COMPARE_WITH_TIMEOUT(station.senderProblem(), problem, waitMs);
        QVERIFY(!station.senderConnected());
        if (!senderStays)
            QVERIFY(sender.endsWell(waitMs));
        QTest::qWait(quietMs);
        QCOMPARE(station.senderProblem(), problem);
        QCOMPARE(station.outboxNames().size(), 2);
        QCOMPARE(subscriber.messages().size(), 0);
        QCOMPARE(sender.isRunning(), senderStays);
        if (!senderStays)
            return;
        // Set right, the files are read again at the next attempt: the sender that runs sends.
        QVERIFY(station.files().writeStation(station.stationText()));
        QVERIFY(station.files().writeCredentials(settings.user, settings.password));
        QVERIFY(subscriber.waitForCount(2, waitMs));
        QTRY_COMPARE_WITH_TIMEOUT(station.outboxNames(), QStringList(), waitMs);
        QTRY_COMPARE_WITH_TIMEOUT(station.senderProblem(), u"none"_s, waitMs);
    }

    // One sender per user: a second one finds the first and ends, the first goes on.
    void secondSenderEndsAtOnce()
    {
        MosquittoBroker broker;
        QVERIFY2(broker.start(), qPrintable(broker.problem()));
        LineStation station(u"bench-7"_s, broker);
        QVERIFY(station.isValid());
        const Present present(station);
        Sender first(station);
        QVERIFY(first.start());
        QTRY_VERIFY_WITH_TIMEOUT(station.senderConnected(), waitMs);
        Sender second(station);
        QVERIFY(second.start());
        QVERIFY(second.endsWell(waitMs));
        QVERIFY(first.isRunning());
        QVERIFY(senderLockHeld(station));
    }

    // Each port's state, retained, as the relays write it, and again at each change.
    void portStatesPublishedRetained()
    {
        MosquittoBroker broker;
        QVERIFY2(broker.start(), qPrintable(broker.problem()));
        LineStation station(u"bench-8"_s, broker);
        QVERIFY(station.isValid());
        const Present present(station);
        QVERIFY(lineoutbox::writePortState(present.folder, LineStation::port(1).toStdString(), {}).empty());
        Sender sender(station);
        QVERIFY(sender.start());
        QTRY_VERIFY_WITH_TIMEOUT(station.senderConnected(), waitMs);
        MqttSubscriber watcher(broker, station.portTopic(1), u"port-watcher"_s);
        QVERIFY2(watcher.start(), qPrintable(watcher.problem()));
        QVERIFY(watcher.waitForCount(1, waitMs));
        QVERIFY(watcher.messages().first().retained);
        QCOMPARE(lastState(watcher, station.portTopic(1)), u"idle"_s);
        lineoutbox::PortState writing;
        writing.phase = lineoutbox::PortState::Phase::Writing;
        writing.percent = 42;
        QVERIFY(lineoutbox::writePortState(present.folder, LineStation::port(1).toStdString(), writing).empty());
        QVERIFY(watcher.waitForCount(2, waitMs));
        const QJsonObject state = QJsonDocument::fromJson(watcher.messages().last().payload).object();
        QCOMPARE(state.value(u"state"_s).toString(), u"writing"_s);
        QCOMPARE(state.value(u"percent"_s).toInt(), 42);
        QCOMPARE(state.value(u"port"_s).toString(), LineStation::port(1));
    }
};

QTEST_GUILESS_MAIN(TestLineSender)
#include "test_linesender.moc"
