#include "boundedconnect.h"
#include "mosquittobroker.h"

#include <QTest>

#include <atomic>
#include <csignal>
#include <mosquitto.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int waitMs = 20000;
constexpr int keepAliveSeconds = 30;

// SIGALRM's handler as the process has it.
void (*alarmHandler())(int)
{
    struct sigaction current = {};
    sigaction(SIGALRM, nullptr, &current);
    return current.sa_handler;
}

// A listener on 127.0.0.1 whose queue of connections is full: the kernel drops every further
// attempt's first packet, and a blocking connect waits, as on a broker's host that answers nothing.
class FullListener
{
public:
    FullListener()
    {
        m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0 || listen(m_listener, 0) != 0
            || getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        // Never accepted: they fill the queue, which holds one more than its backlog.
        for (int i = 0; i < 2; ++i) {
            const int filler = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            ::connect(filler, reinterpret_cast<sockaddr *>(&address), length);
            m_fillers.push_back(filler);
        }
    }
    ~FullListener()
    {
        for (const int filler : m_fillers)
            close(filler);
        close(m_listener);
    }
    int port() const { return m_port; }

private:
    int m_listener = -1;
    int m_port = 0;
    std::vector<int> m_fillers;
};

} // namespace

class TestBoundedConnect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { mosquitto_lib_init(); }

    // The blocking connection a TLS broker needs where libmosquitto refuses to begin TLS on one
    // still being made, from a thread other than the program's first, as the line view makes it:
    // made to a broker that answers, given up on a host that answers nothing.
    void givesUpOnASilentHostInItsOwnThread()
    {
        MosquittoBroker::Settings settings;
        settings.transport = MosquittoBroker::Transport::Tls;
        MosquittoBroker broker(settings);
        QVERIFY2(broker.start(), qPrintable(broker.problem()));
        FullListener silent;
        QVERIFY(silent.port() > 0);
        const auto earlierHandler = alarmHandler();

        for (const bool answers : {true, false}) {
            mosquitto *client = mosquitto_new(nullptr, true, nullptr);
            QVERIFY(client);
            QCOMPARE(mosquitto_tls_set(client, broker.caFile().toUtf8().constData(), nullptr, nullptr, nullptr, nullptr),
                     MOSQ_ERR_SUCCESS);
            std::atomic<bool> ended = false;
            std::atomic<int> result = -1;
            std::thread connecting([&] {
                result = brokerlink::connectWithin(client, "localhost", answers ? broker.port() : silent.port(), keepAliveSeconds);
                ended = true;
            });
            const bool returned = QTest::qWaitFor([&] { return ended.load(); }, waitMs);
            if (!returned) {
                // Left to the program's end: it is stuck where the test looks for the fault.
                connecting.detach();
                QFAIL("the blocking connection was not given up");
            }
            connecting.join();
            QCOMPARE(result == MOSQ_ERR_SUCCESS, answers);
            mosquitto_destroy(client);
            QVERIFY(alarmHandler() == earlierHandler);
        }
    }
};

QTEST_GUILESS_MAIN(TestBoundedConnect)
#include "test_boundedconnect.moc"
