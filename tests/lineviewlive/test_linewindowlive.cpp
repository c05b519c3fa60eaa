// The line view whole, offscreen: the real window fed by the real broker feed, from a real
// mosquitto on loopback with four simulated stations publishing, and by this station's own ports.
// What the window shows is compared with what the stations published.

#include "benchlog.h"
#include "brokerfeed.h"
#include "linefolder.h"
#include "linepublisher.h"
#include "linestation.h"
#include "linewindow.h"
#include "localports.h"
#include "mosquittobroker.h"
#include "paretochart.h"
#include "portstable.h"
#include "portstate.h"
#include "resultmessage.h"
#include "runid.h"
#include "station.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int waitMs = 20000;
const QString viewStation = u"line-view"_s;
const QByteArray onlineMessage = R"({"schema":1,"state":"online"})";
const QByteArray offlineMessage = R"({"schema":1,"state":"offline"})";

// A run's result and the cause its station gave, as the consoles write them.
struct Outcome
{
    const char *result;
    const char *cause;
};
// Failures of several causes, one failure with none, a stop, a cut, and a step that is no board.
const Outcome outcomes[] = {
    {"written", ""},           {"failed", "no-answer"},  {"written, not verified", ""},
    {"failed", "nack"},        {"failed", "no-answer"},  {"stopped", "stopped"},
    {"failed", "permission"},  {"written", ""},          {"cut", "cut"},
    {"failed", ""},            {"read protection removed", ""}, {"failed", "read-protected"},
};

// What the stations published, counted as the view must count it.
struct Truth
{
    void add(const Outcome &outcome)
    {
        const QString result = QString::fromLatin1(outcome.result);
        if (result.startsWith(u"written"_s))
            ++written;
        else if (result == u"read protection removed"_s)
            ++protectionRemoved;
        else {
            ++failed;
            ++failuresByCause[*outcome.cause ? QString::fromLatin1(outcome.cause) : u"unknown"_s];
        }
    }
    int written = 0;
    int failed = 0;
    int protectionRemoved = 0;
    std::map<QString, int> failuresByCause;
};

// A simulated station of the line, publishing as its sender would, with its sender's last will.
class Bench
{
public:
    Bench(const MosquittoBroker &broker, const QString &name)
        : m_name(name)
        , m_publisher(broker, u"bench-sim-"_s + name)
    {
        m_publisher.setWill(topic(u"status"_s), offlineMessage);
    }
    bool start() { return m_publisher.start() && m_publisher.publish(topic(u"status"_s), onlineMessage, true); }
    QString problem() const { return m_publisher.problem(); }
    QString name() const { return m_name; }

    // The run's id, empty where the broker did not take it.
    QString publishRun(const Outcome &outcome, QString runId = {})
    {
        if (runId.isEmpty())
            runId = QString::fromStdString(lineoutbox::newRunId());
        runlog::BenchLine line;
        line.started = QDateTime::currentDateTime().toString(Qt::ISODate).toStdString();
        line.centiseconds = 1999;
        line.result = outcome.result;
        line.cause = outcome.cause;
        line.port = "/dev/ttyUSB0";
        const std::string message = lineoutbox::resultMessage(line, m_name.toStdString(), runId.toStdString());
        return m_publisher.publish(topic(u"runs"_s), QByteArray::fromStdString(message)) ? runId : QString();
    }
    bool publishPort(const char *port, const lineoutbox::PortState &state)
    {
        return m_publisher.publish(topic(u"ports/"_s + QString::fromStdString(station::portTopicLevel(port))),
                                   QByteArray::fromStdString(lineoutbox::portStateMessage(port, state)), true);
    }
    void loseConnection() { m_publisher.dropConnection(); }

private:
    QString topic(const QString &leaf) const { return QString::fromLatin1(LineStation::topicPrefix) + u'/' + m_name + u'/' + leaf; }

    QString m_name;
    LinePublisher m_publisher;
};

lineoutbox::PortState writing(int percent)
{
    lineoutbox::PortState state;
    state.phase = lineoutbox::PortState::Phase::Writing;
    state.percent = percent;
    return state;
}

QString labelText(const LineWindow &window, const QString &name)
{
    const auto *label = window.findChild<QLabel *>(name);
    return label ? label->text() : u"no label "_s + name;
}

QString stateShown(const LineWindow &window, const QString &station, const QString &port)
{
    const PortsTable *ports = window.portsTable();
    const int row = ports->rowOf(station, port);
    return row < 0 || !ports->item(row, 2) ? QString() : ports->item(row, 2)->text();
}

// The Pareto bars as drawn: each cause's category and its height.
std::map<QString, int> barsDrawn(const LineWindow &window)
{
    std::map<QString, int> drawn;
    const QBarSet *bars = window.paretoChart()->barSet();
    const auto axes = window.paretoChart()->chart()->axes(Qt::Horizontal);
    const auto *causes = axes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis *>(axes.front());
    for (int i = 0; causes && i < bars->count() && i < causes->count(); ++i)
        drawn[causes->at(i)] = int(bars->at(i));
    return drawn;
}

} // namespace

class TestLineWindowLive : public QObject
{
    Q_OBJECT

private slots:
    void theWindowShowsWhatTheLinePublished();
    void theBrokerStoppedAndStartedAgain();
    void twoViewsOfOneStationBothCount();
    void aFloodOfPortStatesEndsAtTheLast();
    void aStationNamedInOddUnicode();
    void closesAtOnceWhileTheBrokerHangs();
};

namespace {

// A view of the line, as quellart-line makes it: its station file naming the broker, its own state
// folder, and the window fed by the broker.
struct View
{
    explicit View(const MosquittoBroker &broker, const QString &stateFolder = {})
        : station(viewStation, broker)
        , feed(station.files().stationFile(), geteuid(), (stateFolder.isEmpty() ? state.path() : stateFolder) + u"/quellart"_s)
        , heardStations(&feed, &LiveSource::stationChanged)
        , window(state.filePath(u"bench.csv"_s), viewStation, {&feed})
    {
    }
    LineStation station;
    QTemporaryDir state;
    BrokerFeed feed;
    QSignalSpy heardStations;
    LineWindow window;
};

QString written(int count)
{
    return u"Written: %1"_s.arg(QLocale().toString(count));
}

} // namespace

// The broker stops while the view is open and starts again: the view says so, then goes on
// counting, without a restart.
void TestLineWindowLive::theBrokerStoppedAndStartedAgain()
{
    MosquittoBroker broker;
    QVERIFY2(broker.start(), qPrintable(broker.problem()));
    Bench bench(broker, u"bench-1"_s);
    QVERIFY2(bench.start(), qPrintable(bench.problem()));
    View view(broker);
    QTRY_COMPARE_WITH_TIMEOUT(view.heardStations.size(), 1, waitMs);
    QVERIFY(!bench.publishRun(outcomes[0]).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(labelText(view.window, u"written"_s), written(1), waitMs);

    broker.stop();
    QTRY_COMPARE_WITH_TIMEOUT(labelText(view.window, u"problems"_s), u"The line's broker cannot be reached."_s, waitMs);
    QVERIFY2(broker.start(), qPrintable(broker.problem()));
    QTRY_COMPARE_WITH_TIMEOUT(labelText(view.window, u"problems"_s), QString(), waitMs);
    // The simulated station reconnects on its own; what it publishes then is counted, once, though
    // it is sent again until the broker acknowledges it.
    const QString runId = QString::fromStdString(lineoutbox::newRunId());
    QVERIFY(QTest::qWaitFor([&] { return !bench.publishRun(outcomes[2], runId).isEmpty(); }, waitMs));
    QTRY_COMPARE_WITH_TIMEOUT(labelText(view.window, u"written"_s), written(2), waitMs);
    QTest::qWait(500);
    QCOMPARE(labelText(view.window, u"written"_s), written(2));
}

// The view started twice on one PC: both windows count every run, rather than taking the broker's
// session from each other.
void TestLineWindowLive::twoViewsOfOneStationBothCount()
{
    MosquittoBroker broker;
    QVERIFY2(broker.start(), qPrintable(broker.problem()));
    Bench bench(broker, u"bench-1"_s);
    QVERIFY2(bench.start(), qPrintable(bench.problem()));
    View first(broker);
    QTRY_COMPARE_WITH_TIMEOUT(first.heardStations.size(), 1, waitMs);
    View second(broker, first.state.path());
    QTRY_COMPARE_WITH_TIMEOUT(second.heardStations.size(), 1, waitMs);
    for (int run = 0; run < 20; ++run)
        QVERIFY(!bench.publishRun(outcomes[0]).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(labelText(first.window, u"written"_s), written(20), waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(labelText(second.window, u"written"_s), written(20), waitMs);
    QCOMPARE(labelText(first.window, u"problems"_s), QString());
}

// A burst of states of one port: the row shows the last, in one row. Each state here waits for the
// broker's acknowledgement; 100,000 of them took three minutes and showed the same.
void TestLineWindowLive::aFloodOfPortStatesEndsAtTheLast()
{
    MosquittoBroker broker;
    QVERIFY2(broker.start(), qPrintable(broker.problem()));
    Bench bench(broker, u"bench-1"_s);
    QVERIFY2(bench.start(), qPrintable(bench.problem()));
    View view(broker);
    QTRY_COMPARE_WITH_TIMEOUT(view.heardStations.size(), 1, waitMs);
    constexpr int flood = 20000;
    for (int i = 0; i < flood; ++i)
        QVERIFY(bench.publishPort("/dev/ttyUSB0", writing(i % 100)));
    QVERIFY(bench.publishPort("/dev/ttyUSB0", writing(100)));
    QTRY_COMPARE_WITH_TIMEOUT(stateShown(view.window, u"bench-1"_s, u"/dev/ttyUSB0"_s), u"writing 100 %"_s, 60000);
    QCOMPARE(view.window.portsTable()->rowCount(), 1);
}

// A station's name in UTF-8 beyond Latin: its row and its runs show under that name.
void TestLineWindowLive::aStationNamedInOddUnicode()
{
    MosquittoBroker broker;
    QVERIFY2(broker.start(), qPrintable(broker.problem()));
    const QString name = u"Prüfplatz-Ω-\u05d0\u200f-\U0001F527"_s;
    Bench bench(broker, name);
    QVERIFY2(bench.start(), qPrintable(bench.problem()));
    View view(broker);
    QTRY_COMPARE_WITH_TIMEOUT(view.heardStations.size(), 1, waitMs);
    QCOMPARE(view.heardStations.front().front().toString(), name);
    QVERIFY(bench.publishPort("/dev/ttyUSB0", writing(5)));
    QTRY_COMPARE_WITH_TIMEOUT(stateShown(view.window, name, u"/dev/ttyUSB0"_s), u"writing 5 %"_s, waitMs);
    QVERIFY(!bench.publishRun(outcomes[1]).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(labelText(view.window, u"failed"_s), u"Failed: 1"_s, waitMs);
}

// The broker takes the connection but answers nothing: the window still closes at once, rather than
// when the connection attempt gives up.
void TestLineWindowLive::closesAtOnceWhileTheBrokerHangs()
{
    MosquittoBroker broker;
    QVERIFY2(broker.start(), qPrintable(broker.problem()));
    broker.pause();
    QElapsedTimer closing;
    {
        View view(broker);
        view.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view.window));
        QTest::qWait(500);
        closing.start();
        view.window.close();
    }
    const qint64 closedMs = closing.elapsed();
    broker.resume();
    qInfo("closed %lld ms after it was asked to, the broker hanging", closedMs);
    // Well under the 10 s a connection attempt is given.
    QVERIFY2(closedMs < 3000, qPrintable(u"%1 ms"_s.arg(closedMs)));
}

// Four stations publish runs, a few of them twice as an at-least-once sender may, and their ports'
// states; this station's relay writes its port's state. The window's totals, yield and Pareto equal
// what was published, each port's state shows in its row, and a station that drops off the line
// shows offline from its last will.
void TestLineWindowLive::theWindowShowsWhatTheLinePublished()
{
    MosquittoBroker broker;
    QVERIFY2(broker.start(), qPrintable(broker.problem()));
    LineStation view(viewStation, broker);
    QVERIFY(view.isValid());
    QTemporaryDir state;
    QTemporaryDir runtime;
    QVERIFY(state.isValid() && runtime.isValid());
    std::vector<std::unique_ptr<Bench>> benches;
    for (int i = 1; i <= 4; ++i) {
        benches.push_back(std::make_unique<Bench>(broker, u"bench-%1"_s.arg(i)));
        QVERIFY2(benches.back()->start(), qPrintable(benches.back()->problem()));
    }

    BrokerFeed feed(view.files().stationFile(), geteuid(), state.path() + u"/quellart"_s);
    LocalPorts local(viewStation, runtime.path());
    QSignalSpy online(&feed, &LiveSource::stationChanged);
    LineWindow window(state.filePath(u"bench.csv"_s), viewStation, {&local, &feed});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Subscribed once the broker has sent every station's retained presence.
    QTRY_COMPARE_WITH_TIMEOUT(online.size(), int(benches.size()), waitMs);

    Truth truth;
    for (int run = 0; run < 24; ++run) {
        for (std::size_t b = 0; b < benches.size(); ++b) {
            const Outcome &outcome = outcomes[(run + 5 * b) % std::size(outcomes)];
            const QString runId = benches[b]->publishRun(outcome);
            QVERIFY2(!runId.isEmpty(), qPrintable(benches[b]->problem()));
            if (run % 4 == int(b))
                QCOMPARE(benches[b]->publishRun(outcome, runId), runId);
            truth.add(outcome);
        }
    }
    const QLocale locale;
    QTRY_COMPARE_WITH_TIMEOUT(labelText(window, u"written"_s), u"Written: %1"_s.arg(locale.toString(truth.written)), waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(labelText(window, u"failed"_s), u"Failed: %1"_s.arg(locale.toString(truth.failed)), waitMs);
    // Duplicates that came late would raise the figures after they first matched.
    QTest::qWait(500);
    QCOMPARE(labelText(window, u"written"_s), u"Written: %1"_s.arg(locale.toString(truth.written)));
    QCOMPARE(labelText(window, u"failed"_s), u"Failed: %1"_s.arg(locale.toString(truth.failed)));
    const double yield = 100.0 * truth.written / (truth.written + truth.failed);
    QCOMPARE(labelText(window, u"yield"_s), u"Yield: %1 %"_s.arg(locale.toString(yield, 'f', 1)));
    QCOMPARE(labelText(window, u"protectionRemoved"_s),
             u"Read protection removed: %1"_s.arg(locale.toString(truth.protectionRemoved)));
    QCOMPARE(barsDrawn(window), truth.failuresByCause);
    QCOMPARE(window.shownCount(), qsizetype(truth.written + truth.failed + truth.protectionRemoved));

    // A port's state, from another station through the broker and from this station's relay.
    QVERIFY(benches[1]->publishPort("/dev/ttyUSB3", writing(42)));
    QTRY_COMPARE_WITH_TIMEOUT(stateShown(window, u"bench-2"_s, u"/dev/ttyUSB3"_s), u"writing 42 %"_s, waitMs);
    const lineoutbox::LineFolder folder(runtime.path().toStdString());
    QVERIFY(lineoutbox::writePortState(folder, "/dev/ttyACM0", writing(7)).empty());
    QTRY_COMPARE_WITH_TIMEOUT(stateShown(window, viewStation, u"/dev/ttyACM0"_s), u"writing 7 %"_s, waitMs);

    // A station gone without a goodbye: the broker gives its last will, and its rows say so.
    QVERIFY(benches[2]->publishPort("/dev/ttyUSB0", writing(90)));
    QTRY_COMPARE_WITH_TIMEOUT(stateShown(window, u"bench-3"_s, u"/dev/ttyUSB0"_s), u"writing 90 %"_s, waitMs);
    benches[2]->loseConnection();
    QTRY_COMPARE_WITH_TIMEOUT(stateShown(window, u"bench-3"_s, u"/dev/ttyUSB0"_s), u"station offline"_s, waitMs);
    QCOMPARE(stateShown(window, u"bench-2"_s, u"/dev/ttyUSB3"_s), u"writing 42 %"_s);
}

QTEST_MAIN(TestLineWindowLive)
#include "test_linewindowlive.moc"
