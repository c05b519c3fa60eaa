/*
 * Starts a real broker for each test row and publishes to it with the mosquitto_pub tool, while
 * MqttSubscriber collects what arrives. The settings given to the broker also decide the client's
 * arguments, so both sides agree unless a test changes one on purpose. The tests cover retained
 * messages, a kill and restart, messages queued for an absent subscriber, and refused clients. The
 * order of publishing, subscribing and stopping is what each test is about, so moving a step
 * changes what it proves.
 */
#include "mosquittobroker.h"
#include "mqttsubscriber.h"

#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

// The broker the line's tests start, and the subscriber that reads it, before anything of
// Quellart's is put in front of them.
class TestMosquittoBroker : public QObject
{
    Q_OBJECT

private slots:
    void retainedMessageIsSeen_data();
    void retainedMessageIsSeen();
    void killedBrokerKeepsRetainedMessage();
    void returningSubscriberGetsWhatItMissed_data();
    void returningSubscriberGetsWhatItMissed();
    void refusesWrongClients_data();
    void refusesWrongClients();
};

namespace {

// The upper limit in milliseconds for each wait, 15 seconds; a wait that is satisfied sooner does
// not use it up.
constexpr int waitMs = 15000;

// Without a user the broker takes anonymous clients; with one it does not, and the password
// follows from the name: "bench-1" gets "secret of bench-1". The two cases therefore cannot be
// mixed up in a data row.
MosquittoBroker::Settings settings(MosquittoBroker::Transport transport, const QString &user = {})
{
    MosquittoBroker::Settings settings;
    settings.transport = transport;
    settings.allowAnonymous = user.isEmpty();
    settings.user = user;
    settings.password = user.isEmpty() ? QString() : u"secret of "_s + user;
    return settings;
}

// How mosquitto_pub reaches the broker as a client that knows what its settings say.
QStringList rightClient(const MosquittoBroker &broker)
{
    // Options and values stand in pairs, each as an argument of its own. refusesWrongClients()
    // relies on this when it replaces the argument right after an option. The port is known only
    // from the broker object, so this is called once the broker has started.
    QStringList arguments{u"-p"_s, QString::number(broker.port())};
    // Over TLS the client compares the host it was told to reach with the names in the broker's
    // certificate, hence a host name here and the bare address for plain connections.
    if (broker.settings().transport == MosquittoBroker::Transport::Tls)
        arguments << u"-h"_s << u"localhost"_s << u"--cafile"_s << broker.caFile();
    else
        arguments << u"-h"_s << u"127.0.0.1"_s;
    if (!broker.settings().user.isEmpty())
        arguments << u"-u"_s << broker.settings().user << u"-P"_s << broker.settings().password;
    return arguments;
}

// mosquitto_pub's exit status: 0 once the broker acknowledged the message at QoS 1.
int publish(const QStringList &client, const QString &topic, const QByteArray &payload, bool retained)
{
    QProcess publisher;
    // The tool's own error text goes straight to the test's output, where it explains a failed
    // publish.
    publisher.setProcessChannelMode(QProcess::ForwardedChannels);
    QStringList arguments = client;
    // QoS 1 makes the tool wait for the broker's acknowledgement before it ends, so a 0 means more
    // than that the message was sent.
    arguments << u"-q"_s << u"1"_s << u"-t"_s << topic << u"-m"_s << QString::fromUtf8(payload);
    if (retained)
        arguments << u"-r"_s;
    publisher.start(u"mosquitto_pub"_s, arguments);
    // A tool that cannot be started, runs past the limit or crashes gives -1, which no comparison
    // with 0 takes for success.
    if (!publisher.waitForFinished(waitMs) || publisher.exitStatus() != QProcess::NormalExit)
        return -1;
    return publisher.exitCode();
}

} // namespace

void TestMosquittoBroker::retainedMessageIsSeen_data()
{
    QTest::addColumn<MosquittoBroker::Settings>("settings");

    QTest::newRow("plain, anonymous") << settings(MosquittoBroker::Transport::Plain);
    QTest::newRow("plain, a user") << settings(MosquittoBroker::Transport::Plain, u"bench-1"_s);
    QTest::newRow("tls, anonymous") << settings(MosquittoBroker::Transport::Tls);
    QTest::newRow("tls, a user") << settings(MosquittoBroker::Transport::Tls, u"bench-2"_s);
}

void TestMosquittoBroker::retainedMessageIsSeen()
{
    QFETCH(MosquittoBroker::Settings, settings);
    MosquittoBroker broker(settings);
    QVERIFY2(broker.start(), qPrintable(broker.problem()));
    QCOMPARE(publish(rightClient(broker), u"line/bench-1/status"_s, R"({"state":"online"})", true), 0);
    // Published without the retain flag while nobody is subscribed, so the broker has no reason to
    // deliver it later. It shares the topic with the live message below, and would show up there
    // as an extra one.
    QCOMPARE(publish(rightClient(broker), u"line/bench-1/runs"_s, "not kept", false), 0);

    MqttSubscriber subscriber(broker, u"line/#"_s, u"support-retained"_s);
    QVERIFY2(subscriber.start(), qPrintable(subscriber.problem()));
    // The retained status must arrive before the live message is published; this fixes the order
    // that the checks on messages[0] and messages[1] depend on.
    QVERIFY(subscriber.waitForCount(1, waitMs));
    QCOMPARE(publish(rightClient(broker), u"line/bench-1/runs"_s, "live", false), 0);
    QVERIFY(subscriber.waitForCount(2, waitMs));

    const QList<MqttSubscriber::Message> messages = subscriber.messages();
    // Exactly two: "not kept" must not be among them.
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages[0].topic, u"line/bench-1/status"_s);
    QCOMPARE(messages[0].payload, R"({"state":"online"})");
    QVERIFY(messages[0].retained);
    QCOMPARE(messages[1].topic, u"line/bench-1/runs"_s);
    QCOMPARE(messages[1].payload, "live");
    // A message delivered to a subscription that already exists comes without the retained flag,
    // even on the same connection that got the retained one.
    QVERIFY(!messages[1].retained);
}

void TestMosquittoBroker::killedBrokerKeepsRetainedMessage()
{
    MosquittoBroker broker;
    QVERIFY2(broker.start(), qPrintable(broker.problem()));
    // Noted before the kill, to show that the second start of the same broker object uses the same
    // port, so a client's settings stay valid.
    const quint16 port = broker.port();
    MqttSubscriber watcher(broker, u"line/#"_s, u"support-watcher"_s);
    QVERIFY2(watcher.start(), qPrintable(watcher.problem()));
    QCOMPARE(publish(rightClient(broker), u"line/bench-1/status"_s, "online", true), 0);
    // Seen by a subscriber: the broker has handled it, and saved it on that change.
    QVERIFY(watcher.waitForCount(1, waitMs));
    watcher.stop();

    broker.kill();
    QVERIFY(!broker.isRunning());
    QVERIFY2(broker.start(), qPrintable(broker.problem()));
    QCOMPARE(broker.port(), port);

    // A new subscriber with another name, so what it gets comes from the broker's saved retained
    // message and not from anything the watcher received.
    MqttSubscriber later(broker, u"line/#"_s, u"support-later"_s);
    QVERIFY2(later.start(), qPrintable(later.problem()));
    // If the message was lost, the broker's log says more than the count would.
    QVERIFY2(later.waitForCount(1, waitMs), qPrintable(broker.log()));
    QCOMPARE(later.messages().constFirst().payload, "online");
    QVERIFY(later.messages().constFirst().retained);
}

void TestMosquittoBroker::returningSubscriberGetsWhatItMissed_data()
{
    QTest::addColumn<bool>("restartBroker");

    QTest::newRow("the broker running on") << false;
    QTest::newRow("the broker stopped and started") << true;
}

void TestMosquittoBroker::returningSubscriberGetsWhatItMissed()
{
    QFETCH(bool, restartBroker);
    MosquittoBroker broker;
    QVERIFY2(broker.start(), qPrintable(broker.problem()));
    MqttSubscriber subscriber(broker, u"line/+/runs"_s, u"support-returning"_s);
    // This first start sets up the subscription that the broker queues for. Without it the runs,
    // published unretained, would be gone before anyone subscribed.
    QVERIFY2(subscriber.start(), qPrintable(subscriber.problem()));
    subscriber.stop();

    const QByteArrayList runs{"run 1", "run 2", "run 3"};
    for (const QByteArray &run : runs)
        QCOMPARE(publish(rightClient(broker), u"line/bench-1/runs"_s, run, false), 0);
    // Queued for the absent session, and kept across a restart of the broker. Across a kill, too,
    // once the broker has saved them, but it acknowledges a message before it saves it.
    if (restartBroker) {
        broker.stop();
        QVERIFY2(broker.start(), qPrintable(broker.problem()));
    }

    QVERIFY2(subscriber.start(), qPrintable(subscriber.problem()));
    // Waits for all three before comparing, since they need not arrive at once.
    QVERIFY(subscriber.waitForCount(runs.size(), waitMs));
    QByteArrayList received;
    for (const MqttSubscriber::Message &message : subscriber.messages())
        received << message.payload;
    // Compares the whole list, so a lost, repeated or reordered run fails.
    QCOMPARE(received, runs);
}

void TestMosquittoBroker::refusesWrongClients_data()
{
    // Each kind of refusal has a row with the right arguments beside it. That row must be
    // accepted, which shows that a refusal comes from the one argument changed and not from the
    // setup.
    QTest::addColumn<MosquittoBroker::Settings>("settings");
    QTest::addColumn<QStringList>("replaced"); // pairs: an option of rightClient() and its wrong value
    QTest::addColumn<bool>("accepted");

    QTest::newRow("tls, the right CA") << settings(MosquittoBroker::Transport::Tls) << QStringList() << true;
    // "other" stands for the path of a second CA file, which only the broker object of the running
    // test can give.
    QTest::newRow("tls, another CA") << settings(MosquittoBroker::Transport::Tls) << QStringList{u"--cafile"_s, u"other"_s}
                                     << false;
    QTest::newRow("a user, the right password") << settings(MosquittoBroker::Transport::Plain, u"bench-1"_s) << QStringList()
                                                << true;
    QTest::newRow("a user, a wrong password")
        << settings(MosquittoBroker::Transport::Plain, u"bench-1"_s) << QStringList{u"-P"_s, u"guess"_s} << false;
    QTest::newRow("a user, another user")
        << settings(MosquittoBroker::Transport::Plain, u"bench-1"_s) << QStringList{u"-u"_s, u"bench-9"_s} << false;
}

void TestMosquittoBroker::refusesWrongClients()
{
    QFETCH(MosquittoBroker::Settings, settings);
    QFETCH(QStringList, replaced);
    QFETCH(bool, accepted);
    MosquittoBroker broker(settings);
    QVERIFY2(broker.start(), qPrintable(broker.problem()));

    QStringList client = rightClient(broker);
    // Walks the pairs. For {"-P", "guess"} the arguments are -p, port, -h, host, -u, user, -P,
    // password: the option is found at 6 and the password at 7 becomes "guess". The search is
    // case-sensitive, so "-P" does not find the port's "-p".
    for (qsizetype i = 0; i + 1 < replaced.size(); i += 2) {
        const qsizetype option = client.indexOf(replaced[i]);
        // An option the right client does not use would leave the arguments unchanged or spoil
        // another one, so it fails the test instead.
        QVERIFY(option >= 0);
        client[option + 1] = replaced[i + 1] == u"other"_s ? broker.otherCaFile() : replaced[i + 1];
    }
    QCOMPARE(publish(client, u"line/bench-1/runs"_s, "a run", false) == 0, accepted);
}

QTEST_GUILESS_MAIN(TestMosquittoBroker)
#include "test_mosquittobroker.moc"
