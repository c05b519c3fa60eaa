/*
 * Runs BrokerFeed against a MosquittoBroker started anew in each test and checks what the feed
 * reports of results, port states, station states and problems. A Bench publishes under one
 * station's topics, a ViewPlace holds the station file and state folder that its feeds are made
 * from, and a Heard collects what a feed's signals carry. Where a test publishes to a running
 * feed, it first waits in subscribed() for the retained online status, so that nothing is sent
 * before the feed listens. Signals arrive while QTest's waits run the event loop, so comparisons
 * follow a wait.
 */
#include "benchlog.h"
#include "brokerfeed.h"
#include "linepublisher.h"
#include "linestation.h"
#include "mosquittobroker.h"
#include "portstate.h"
#include "resultmessage.h"
#include "runid.h"
#include "station.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// An upper bound in milliseconds: qWaitFor returns as soon as its condition holds. quietMs, in
// contrast, is spent in full.
constexpr int waitMs = 20000;
// How long a test watches for something that must not happen.
constexpr int quietMs = 1000;

// "written" and "failed" stand twice, so one pass over the list gives uneven counts and swapped
// results would show in the totals. keptResultsSurviveARestart indexes it directly with 0 to 5, so
// it must keep at least six entries.
const char *const results[] = {"written", "failed", "written, not verified", "failed", "stopped", "written"};

// What a feed said, as the view would take it.
struct Heard
{
    // Connects after the feed is constructed, so a signal sent from the feed's constructor would
    // not be heard; make the Heard before the event loop runs. The lambdas hold this object's
    // address, so a copied or moved Heard would stay empty.
    explicit Heard(BrokerFeed &feed)
    {
        QObject::connect(&feed, &LiveSource::runArrived, &feed, [this](const LineRun &run) { runs.append(run); });
        QObject::connect(&feed, &LiveSource::portChanged, &feed, [this](const PortLive &port) { ports.append(port); });
        // The hash keeps the latest state of a station, so online followed by offline leaves one
        // entry, false. The three lists append instead, which makes repeated signals visible.
        QObject::connect(&feed, &LiveSource::stationChanged, &feed,
                         [this](const QString &station, bool online) { stations.insert(station, online); });
        QObject::connect(&feed, &LiveSource::problemChanged, &feed, [this](const QString &problem) { problems.append(problem); });
    }
    // Runs by station and result: "bench-1 failed" -> 3.
    std::map<QString, int> counts() const
    {
        // A new key starts at zero. A result that did not occur has no entry, so comparing two
        // maps fails on an unexpected key as well as on a wrong count.
        std::map<QString, int> counted;
        for (const LineRun &run : runs)
            ++counted[run.station + u' ' + run.result];
        return counted;
    }
    // In order of arrival and with repeats, so comparing this list checks order, loss and
    // duplicates at once.
    QStringList runIds() const
    {
        QStringList ids;
        for (const LineRun &run : runs)
            ids.append(run.runId);
        return ids;
    }

    QList<LineRun> runs;
    QList<PortLive> ports;
    QHash<QString, bool> stations;
    QStringList problems;
};

// A simulated station of the line: publishes as its sender would.
class Bench
{
public:
    Bench(const MosquittoBroker &broker, const QString &name)
        : m_name(name)
        , m_publisher(broker, u"bench-sim-"_s + name)
    {
    }
    bool start() { return m_publisher.start(); }
    QString problem() const { return m_publisher.problem(); }
    QString topic(const QString &leaf) const { return QString::fromLatin1(LineStation::topicPrefix) + u'/' + m_name + u'/' + leaf; }

    // Retained, so that a feed which subscribes later still receives it; subscribed() depends on
    // that.
    bool online() { return m_publisher.publish(topic(u"status"_s), R"({"schema":1,"state":"online"})", true); }
    // Publishes a run's result; its run id.
    QString publishRun(const char *result, QString runId = {})
    {
        // Without an id this is a new run. With one it is the same run sent again, possibly with a
        // later start time, so the id is what marks it as a repeat.
        if (runId.isEmpty())
            runId = QString::fromStdString(lineoutbox::newRunId());
        runlog::BenchLine line;
        // The instant stays the same, but the text now ends in +01:00; ISODate text of a plain
        // local time carries no offset.
        line.started = QDateTime::currentDateTime().toOffsetFromUtc(3600).toString(Qt::ISODate).toStdString();
        // 2641 hundredths of a second reach the view as 26.41 seconds. Of the results, "failed"
        // alone gets a cause, which countsEqualTheTruth looks for.
        line.centiseconds = 2641;
        line.result = result;
        line.port = "/dev/ttyUSB0";
        line.cause = line.result == "failed" ? "no-answer" : "";
        const std::string message = lineoutbox::resultMessage(line, m_name.toStdString(), runId.toStdString());
        // An empty string tells the caller that publishing failed; otherwise the id is the one to
        // expect in Heard::runIds().
        return m_publisher.publish(topic(u"runs"_s), QByteArray::fromStdString(message)) ? runId : QString();
    }
    // Sends the bytes as they are, past resultMessage and portStateMessage, so a test can publish
    // malformed content under this station's topics.
    bool publishRaw(const QString &leaf, const QByteArray &payload) { return m_publisher.publish(topic(leaf), payload); }
    // The topic carries the level that portTopicLevel derives from the port, while the message is
    // built from the full name. That is why a test can expect the whole device path back.
    bool publishPort(const char *port, const lineoutbox::PortState &state)
    {
        return m_publisher.publish(topic(u"ports/"_s + QString::fromStdString(station::portTopicLevel(port))),
                                   QByteArray::fromStdString(lineoutbox::portStateMessage(port, state)), true);
    }

private:
    QString m_name;
    LinePublisher m_publisher;
};

// The view's own station, its station file naming the broker, and a state folder of its own.
struct ViewPlace
{
    // The station name is fixed, so two places on one broker are the same station with different
    // state folders. resultsWhileClosedComeLater needs exactly that.
    explicit ViewPlace(const MosquittoBroker &broker)
        : station(u"line-view"_s, broker)
    {
    }
    // This subfolder of the temporary directory is not created here. storeRefusesALink makes it
    // beforehand; elsewhere it is left to the feed.
    QString stateDirectory() const { return state.path() + u"/quellart"_s; }
    QString storeFile() const { return stateDirectory() + u"/line-results.jsonl"_s; }
    // A second call makes another feed on the same station file and state folder, which is how a
    // restart of the view is played.
    std::unique_ptr<BrokerFeed> feed()
    {
        return std::make_unique<BrokerFeed>(station.files().stationFile(), geteuid(), stateDirectory());
    }

    LineStation station;
    QTemporaryDir state;
};

// Until the feed hears the station online, which the broker sends it once it has subscribed.
bool subscribed(const Heard &heard, const QString &station)
{
    // value() gives false for a station not yet heard of, so unknown and offline both keep the
    // wait going. After waitMs it returns false and the caller's QVERIFY ends the test.
    return QTest::qWaitFor([&] { return heard.stations.value(station); }, waitMs);
}

} // namespace

class TestBrokerFeed : public QObject
{
    Q_OBJECT

private slots:
    // Four stations publish, a fifth of their results twice, as an at-least-once sender may: the
    // feed counts each run once, by station and result, as the stations sent them.
    void countsEqualTheTruth()
    {
        MosquittoBroker broker;
        QVERIFY2(broker.start(), qPrintable(broker.problem()));
        ViewPlace place(broker);
        QVERIFY(place.station.isValid());
        std::vector<std::unique_ptr<Bench>> benches;
        for (int i = 1; i <= 4; ++i) {
            benches.push_back(std::make_unique<Bench>(broker, u"bench-%1"_s.arg(i)));
            QVERIFY2(benches.back()->start(), qPrintable(benches.back()->problem()));
            // Announced before the feed exists, so the feed learns of these stations from what the
            // broker retained.
            QVERIFY(benches.back()->online());
        }
        auto feed = place.feed();
        Heard heard(*feed);
        QVERIFY(subscribed(heard, u"bench-4"_s));
        QCOMPARE(heard.stations.size(), 4);

        std::map<QString, int> truth;
        int published = 0;
        // 30 rounds of 4 stations make 120 runs. Each station goes through the six results five
        // times: 10 written, 10 failed, 5 written but not verified, 5 stopped. Adding b shifts the
        // start, so round 0 gives "written" to bench-1 and "failed" to bench-2.
        for (int run = 0; run < 30; ++run) {
            for (std::size_t b = 0; b < benches.size(); ++b) {
                const char *result = results[(run + b) % std::size(results)];
                const QString runId = benches[b]->publishRun(result);
                QVERIFY(!runId.isEmpty());
                if (run % 5 == 0)
                    QCOMPARE(benches[b]->publishRun(result, runId), runId);
                // Counted once even when sent twice. Rounds 0, 5, 10, 15, 20 and 25 repeat their
                // four runs, 24 messages in all, so a feed that counted repeats would reach 144
                // instead of 120.
                ++truth[u"bench-%1 %2"_s.arg(b + 1).arg(QLatin1String(result))];
                ++published;
            }
        }
        // At least, not exactly: a surplus ends the wait and is then reported by the exact
        // comparison below.
        QVERIFY2(QTest::qWaitFor([&] { return heard.runs.size() >= published; }, waitMs),
                 qPrintable(u"%1 of %2 runs"_s.arg(heard.runs.size()).arg(published)));
        // Gives a late repeat time to arrive; without this pause the comparison could pass before
        // a wrongly counted one came in.
        QTest::qWait(quietMs);
        QCOMPARE(heard.runs.size(), published);
        QCOMPARE(heard.counts(), truth);
        // A repeated run is dropped without counting as an ignored message, which is reserved for
        // content the feed cannot use.
        QCOMPARE(feed->ignoredMessages(), 0);
        QCOMPARE(feed->problem(), QString());
        // Dereferencing is sound because the counts just compared equal to a truth that contains
        // failed runs; a mismatch would have left the test earlier.
        const LineRun &failed = *std::find_if(heard.runs.cbegin(), heard.runs.cend(), [](const LineRun &run) { return run.result == u"failed"_s; });
        QCOMPARE(failed.cause, u"no-answer"_s);
        QCOMPARE(failed.seconds, 26.41);
    }

    // A port's state, retained by the broker, reaches portChanged; how long it took is shown.
    void portStateArrives()
    {
        MosquittoBroker broker;
        QVERIFY2(broker.start(), qPrintable(broker.problem()));
        ViewPlace place(broker);
        Bench bench(broker, u"bench-2"_s);
        QVERIFY2(bench.start(), qPrintable(bench.problem()));
        QVERIFY(bench.online());
        auto feed = place.feed();
        Heard heard(*feed);
        QVERIFY(subscribed(heard, u"bench-2"_s));

        lineoutbox::PortState writing;
        writing.phase = lineoutbox::PortState::Phase::Writing;
        writing.percent = 42;
        QElapsedTimer timer;
        timer.start();
        QVERIFY(bench.publishPort("/dev/serial/by-id/usb-x", writing));
        QVERIFY(QTest::qWaitFor([&] { return !heard.ports.isEmpty(); }, waitMs));
        qInfo("a port's state reached portChanged %lld ms after it was published", timer.elapsed());
        const PortLive &port = heard.ports.constLast();
        QCOMPARE(port.station, u"bench-2"_s);
        // The full path, not the shorter level used in the topic.
        QCOMPARE(port.port, u"/dev/serial/by-id/usb-x"_s);
        QCOMPARE(port.phase, PortLive::Phase::Writing);
        QCOMPARE(port.percent, 42);

        lineoutbox::PortState done;
        done.phase = lineoutbox::PortState::Phase::Done;
        done.result = "written, not verified";
        done.runId = lineoutbox::newRunId();
        QVERIFY(bench.publishPort("/dev/serial/by-id/usb-x", done));
        // Exactly two: one signal for each state published, so a state reported twice would fail
        // here or at the next check.
        QVERIFY(QTest::qWaitFor([&] { return heard.ports.size() == 2; }, waitMs));
        QCOMPARE(heard.ports.constLast().phase, PortLive::Phase::Done);
        QCOMPARE(heard.ports.constLast().result, u"written, not verified"_s);
        QCOMPARE(heard.ports.constLast().runId, QString::fromStdString(done.runId));

        QVERIFY(bench.publishRaw(u"status"_s, R"({"schema":1,"state":"offline"})"));
        // The default is true here, so a station that is absent from the hash does not pass as
        // offline; a real offline report is needed.
        QVERIFY(QTest::qWaitFor([&] { return !heard.stations.value(u"bench-2"_s, true); }, waitMs));
    }

    // What is not a message of the line is counted and passed over, and the feed goes on.
    void ignoresGarbage_data()
    {
        QTest::addColumn<QString>("leaf");
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("not JSON") << u"runs"_s << QByteArray("\x01\x02 binary \xff");
        // The byte C3 opens a two-byte UTF-8 sequence, but 28 is no continuation byte, so the text
        // is invalid although the JSON around it is well formed.
        QTest::newRow("not UTF-8") << u"runs"_s << QByteArray("{\"schema\":1,\"station\":\"bench-1\",\"run_id\":\"\xc3\x28\",\"result\":\"written\"}");
        QTest::newRow("layout 2") << u"runs"_s << QByteArray(R"({"schema":2,"station":"bench-1","run_id":"x","result":"written"})");
        // Well formed, but published under bench-1's topic while naming bench-9: topic and content
        // have to agree.
        QTest::newRow("another station's name") << u"runs"_s << QByteArray(R"({"schema":1,"station":"bench-9","run_id":"x","result":"written"})");
        QTest::newRow("no run id") << u"runs"_s << QByteArray(R"({"schema":1,"station":"bench-1","result":"written"})");
        QTest::newRow("status of no state") << u"status"_s << QByteArray(R"({"schema":1,"state":"asleep"})");
        QTest::newRow("port beyond 100 %") << u"ports/ttyUSB0"_s << QByteArray(R"({"schema":1,"state":"writing","percent":400})");
        // The JSON is complete and its fields are valid; 70000 bytes of padding alone exceed the
        // 65536 allowed, so size is the reason to refuse it.
        QTest::newRow("larger than 64 KiB") << u"runs"_s
                                            << QByteArray(R"({"schema":1,"station":"bench-1","run_id":"x","result":"written","pad":")")
                                                   + QByteArray(70000, 'x') + "\"}";
    }

    void ignoresGarbage()
    {
        QFETCH(QString, leaf);
        QFETCH(QByteArray, payload);
        MosquittoBroker broker;
        QVERIFY2(broker.start(), qPrintable(broker.problem()));
        ViewPlace place(broker);
        Bench bench(broker, u"bench-1"_s);
        QVERIFY2(bench.start(), qPrintable(bench.problem()));
        QVERIFY(bench.online());
        auto feed = place.feed();
        Heard heard(*feed);
        QVERIFY(subscribed(heard, u"bench-1"_s));

        QVERIFY(bench.publishRaw(leaf, payload));
        // Waiting for the count proves that the message reached the feed. Checking for no runs
        // alone would also pass if it had not yet arrived.
        QVERIFY(QTest::qWaitFor([&] { return feed->ignoredMessages() == 1; }, waitMs));
        // A good result sent after the bad message shows that the feed still works; being the sole
        // run heard, it also shows that the bad one produced none.
        const QString runId = bench.publishRun("written");
        QVERIFY(QTest::qWaitFor([&] { return !heard.runs.isEmpty(); }, waitMs));
        QCOMPARE(heard.runIds(), QStringList{runId});
        QVERIFY(heard.ports.isEmpty());
        // For the row with an unknown state, this shows that the earlier online status was left as
        // it was.
        QCOMPARE(heard.stations.value(u"bench-1"_s), true);
    }

    // The broker keeps the view's session: results published while no feed runs come to the next.
    void resultsWhileClosedComeLater()
    {
        MosquittoBroker broker;
        QVERIFY2(broker.start(), qPrintable(broker.problem()));
        ViewPlace place(broker);
        Bench bench(broker, u"bench-3"_s);
        QVERIFY2(bench.start(), qPrintable(bench.problem()));
        QVERIFY(bench.online());
        {
            // This feed has to subscribe once, since the broker holds back messages just for a
            // session it already knows. The block then destroys it before anything is published.
            auto feed = place.feed();
            Heard heard(*feed);
            QVERIFY(subscribed(heard, u"bench-3"_s));
        }
        QStringList whileClosed;
        for (int run = 0; run < 10; ++run)
            whileClosed.append(bench.publishRun(results[run % std::size(results)]));
        // publishRun returns an empty string on failure, so this one check covers all ten
        // publications.
        QVERIFY(!whileClosed.contains(QString()));

        // The same station in another state folder: what comes, comes from the broker, not from
        // the results kept.
        ViewPlace elsewhere(broker);
        auto feed = elsewhere.feed();
        Heard heard(*feed);
        QVERIFY2(QTest::qWaitFor([&] { return heard.runs.size() >= whileClosed.size(); }, waitMs),
                 qPrintable(u"%1 of %2"_s.arg(heard.runs.size()).arg(whileClosed.size())));
        // Compares the order too: the broker hands over the stored results as they were published.
        QCOMPARE(heard.runIds(), whileClosed);
    }

    // The results received are kept: a feed started with the broker away gives them all again,
    // and those older than 31 days are gone.
    void keptResultsSurviveARestart()
    {
        MosquittoBroker broker;
        QVERIFY2(broker.start(), qPrintable(broker.problem()));
        ViewPlace place(broker);
        Bench bench(broker, u"bench-4"_s);
        QVERIFY2(bench.start(), qPrintable(bench.problem()));
        QVERIFY(bench.online());
        QStringList published;
        {
            auto feed = place.feed();
            Heard heard(*feed);
            QVERIFY(subscribed(heard, u"bench-4"_s));
            for (int run = 0; run < 6; ++run)
                published.append(bench.publishRun(results[run]));
            // All six must have arrived before the block ends, because the stopped broker cannot
            // deliver the rest later.
            QVERIFY(QTest::qWaitFor([&] { return heard.runs.size() == published.size(); }, waitMs));
        }
        // With the broker gone, the runs heard below can come from nowhere but the store.
        broker.stop();

        // A line kept 32 days ago goes; its neighbours stay.
        QFile store(place.storeFile());
        QVERIFY(store.open(QIODevice::ReadOnly));
        // The store ends each result with a newline, so splitting six results gives seven pieces,
        // the last one empty. Joining them again restores the final newline.
        QList<QByteArray> lines = store.readAll().split('\n');
        store.close();
        QCOMPARE(lines.size(), published.size() + 1);
        QJsonObject old = QJsonDocument::fromJson(lines[2]).object();
        // 32 days are 2,764,800,000 ms, more than a 32-bit int holds, hence the LL. JSON numbers
        // are doubles, which hold a present-day millisecond time exactly.
        old.insert(u"received"_s, double(QDateTime::currentMSecsSinceEpoch() - 32LL * 24 * 3600 * 1000));
        // Compact, because an indented document would spread one result over several lines of the
        // store.
        lines[2] = QJsonDocument(old).toJson(QJsonDocument::Compact);
        QVERIFY(store.open(QIODevice::WriteOnly | QIODevice::Truncate));
        store.write(lines.join('\n'));
        store.close();
        // Index 2 matches lines[2], since the store keeps the results in order of arrival. Five
        // ids remain.
        const QString gone = published.takeAt(2);

        auto feed = place.feed();
        Heard heard(*feed);
        QVERIFY(QTest::qWaitFor([&] { return heard.runs.size() >= published.size(); }, waitMs));
        // Waited for separately: the stored runs can be given before the attempt to connect has
        // failed.
        QVERIFY(QTest::qWaitFor([&] { return !heard.problems.isEmpty(); }, waitMs));
        QCOMPARE(heard.runIds(), published);
        QCOMPARE(heard.problems.constLast(), u"The line's broker cannot be reached."_s);
        QVERIFY(store.open(QIODevice::ReadOnly));
        const QByteArray kept = store.readAll();
        // One newline per result, so five: the old line has been removed from the file itself, not
        // just passed over while reading.
        QCOMPARE(kept.count('\n'), published.size());
        QVERIFY(!kept.contains(gone.toUtf8()));
    }

    // A link in the store's place is never followed: the results are counted, not kept, and the
    // feed says why.
    void storeRefusesALink()
    {
        MosquittoBroker broker;
        QVERIFY2(broker.start(), qPrintable(broker.problem()));
        ViewPlace place(broker);
        // The folder must exist before the link can be put in it, and the link must be there
        // before the feed first opens its store.
        QVERIFY(QDir().mkpath(place.stateDirectory()));
        QVERIFY(QFile::setPermissions(place.stateDirectory(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        const QString target = place.state.path() + u"/elsewhere"_s;
        QFile touched(target);
        // Creates an empty target, so the link leads to a real file and its size can show later
        // whether anything was written through it.
        QVERIFY(touched.open(QIODevice::WriteOnly));
        touched.close();
        QVERIFY(QFile::link(target, place.storeFile()));
        Bench bench(broker, u"bench-1"_s);
        QVERIFY2(bench.start(), qPrintable(bench.problem()));
        QVERIFY(bench.online());

        auto feed = place.feed();
        Heard heard(*feed);
        QVERIFY(subscribed(heard, u"bench-1"_s));
        const QString runId = bench.publishRun("written");
        QVERIFY(QTest::qWaitFor([&] { return !heard.runs.isEmpty(); }, waitMs));
        QCOMPARE(heard.runIds(), QStringList{runId});
        QVERIFY2(feed->problem().startsWith(u"The line's results are not kept on this PC: "_s), qPrintable(feed->problem()));
        // Still empty, so the result that was heard did not go through the link.
        QCOMPARE(QFileInfo(target).size(), 0);
    }

    // Why the feed cannot give the line's results, in words for the user.
    void saysWhyItCannot_data()
    {
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("problem");
        QTest::newRow("station file writable by its group") << u"station-file"_s << u"The station file is refused: "_s;
        QTest::newRow("credentials readable by all") << u"credentials-file"_s << u"The station's credentials file cannot be used: "_s;
        QTest::newRow("no broker named") << u"no-broker"_s << u"The station file names no broker"_s;
        QTest::newRow("broker stopped") << u"stopped"_s << u"The line's broker cannot be reached."_s;
        QTest::newRow("broker hung") << u"hung"_s << u"The line's broker cannot be reached."_s;
        QTest::newRow("wrong password") << u"password"_s << u"The line's broker refused the station's credentials."_s;
        QTest::newRow("certificate of another CA") << u"certificate"_s << u"The line's broker's certificate is not signed by the station's CA."_s;
    }

    void saysWhyItCannot()
    {
        QFETCH(QString, why);
        QFETCH(QString, problem);
        MosquittoBroker::Settings settings;
        // Anonymous access is off, so the broker has to check the password; otherwise the wrong
        // one would go unnoticed.
        settings.allowAnonymous = false;
        settings.user = u"line-view"_s;
        settings.password = u"the right one"_s;
        settings.transport = why == u"certificate"_s ? MosquittoBroker::Transport::Tls : MosquittoBroker::Transport::Plain;
        MosquittoBroker broker(settings);
        QVERIFY2(broker.start(), qPrintable(broker.problem()));
        // Made while the broker runs and with working files. The row's why then breaks one thing,
        // so the problem reported can be traced to it.
        ViewPlace place(broker);
        QVERIFY(place.station.isValid());
        StationFiles &files = place.station.files();
        if (why == u"station-file"_s)
            QVERIFY(files.writeStation(place.station.stationText(), StationFiles::stationMode | QFileDevice::WriteGroup));
        // The same name and password as before; the added read permission is the whole difference.
        if (why == u"credentials-file"_s)
            QVERIFY(files.writeCredentials(settings.user, settings.password, StationFiles::credentialsMode | QFileDevice::ReadOther));
        if (why == u"no-broker"_s)
            QVERIFY(files.writeStation("station = line-view\n"));
        if (why == u"stopped"_s)
            broker.stop();
        if (why == u"hung"_s)
            broker.pause();
        if (why == u"password"_s)
            QVERIFY(files.writeCredentials(settings.user, u"a wrong one"_s));
        // The station file now names a CA that did not sign the broker's certificate. This row
        // alone uses TLS.
        if (why == u"certificate"_s)
            QVERIFY(files.writeStation(place.station.stationText(broker.otherCaFile())));

        auto feed = place.feed();
        Heard heard(*feed);
        // Compares the beginning, as some messages go on with details after the colon.
        QVERIFY2(QTest::qWaitFor([&] { return feed->problem().startsWith(problem); }, waitMs), qPrintable(feed->problem()));
        // The problem must also have been signalled, not just be readable from the feed.
        QVERIFY(heard.problems.contains(feed->problem()));
        QVERIFY(heard.runs.isEmpty());
        // The feed goes first, so it cannot connect once a paused broker runs again. resume() is
        // called in all rows, paused or not.
        feed.reset();
        broker.resume();
    }
};

QTEST_GUILESS_MAIN(TestBrokerFeed)
#include "test_brokerfeed.moc"
