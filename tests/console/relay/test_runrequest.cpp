#include "fakerelay.h"
#include "relayprotocol.h"
#include "toolrelay.h"

#include <QTest>

#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

Q_DECLARE_METATYPE(std::vector<std::string>)

// What the relay makes of the window's request once a run has ended: the first run again, or its
// program with the arguments the window may send, and nothing for a request it cannot read or does
// not offer.
class TestRunRequest : public QObject
{
    Q_OBJECT
private slots:
    void readsTheWindowsRequest_data();
    void readsTheWindowsRequest();
};

namespace {

// Every byte of the literal, zero bytes inside it as well, without the one that ends it.
template <std::size_t size>
QByteArray bytes(const char (&text)[size])
{
    return QByteArray(text, qsizetype(size - 1));
}

// declaredLength: where not -1, the length the header gives in place of the words' own.
QByteArray otherRun(const QByteArray &words, int declaredLength = -1)
{
    if (declaredLength < 0)
        return relayMessage(relay::protocol::otherRunRequest, words);
    const QByteArray header = relayMessage(relay::protocol::otherRunRequest, QByteArray(declaredLength, '\0'))
                                  .first(relay::protocol::headerSize);
    return header + words;
}

} // namespace

void TestRunRequest::readsTheWindowsRequest_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<bool>("wanted");
    QTest::addColumn<std::vector<std::string>>("words"); // of the run started, program first
    QTest::addColumn<QString>("scanned");                // the value a scanned board's run names; empty for none

    const std::vector<std::string> first{"/usr/bin/stm32flash", "-v", "-w", "/tmp/app.bin", "-i", "rts,-rts",
                                         "/dev/serial/by-id/My Adapter"};
    QTest::newRow("the same again") << QByteArray(1, relay::protocol::againRequest) << true << first << QString();
    QTest::newRow("lifting the read protection, the port holding a space")
        << otherRun(bytes("-k\0-i\0rts,-rts\0/dev/serial/by-id/My Adapter\0")) << true
        << std::vector<std::string>{"/usr/bin/stm32flash", "-k", "-i", "rts,-rts", "/dev/serial/by-id/My Adapter"} << QString();
    QTest::newRow("the first run's arguments") << otherRun(bytes("-v\0-w\0/tmp/app.bin\0-i\0rts,-rts\0/dev/serial/by-id/My Adapter\0"))
                                               << true << first << QString();
    QTest::newRow("a note read whole, then again")
        << QByteArray(bytes("K\3\0\0\0AAA")) + relay::protocol::againRequest << true << first << QString();
    QTest::newRow("a stop that crossed the end, then again") << QByteArray("TA") << true << first << QString();
    QTest::newRow("not offered: reading the flash into a file") << otherRun(bytes("-r\0/tmp/x\0")) << false
                                                                 << std::vector<std::string>{} << QString();
    QTest::newRow("not offered: lifting the protection of another port")
        << otherRun(bytes("-k\0-i\0rts,-rts\0/dev/ttyUSB1\0")) << false << std::vector<std::string>{} << QString();
    QTest::newRow("not offered: an empty argument") << otherRun(bytes("-k\0\0")) << false << std::vector<std::string>{} << QString();
    QTest::newRow("a note too long, its payload never read as requests")
        << QByteArray(bytes("K\x58\x02\0\0")) + QByteArray(600, relay::protocol::againRequest) << false
        << std::vector<std::string>{} << QString();
    QTest::newRow("an unknown request") << QByteArray("?A") << false << std::vector<std::string>{} << QString();
    QTest::newRow("no arguments") << otherRun({}) << false << std::vector<std::string>{} << QString();
    QTest::newRow("last argument not ended") << otherRun("-k") << false << std::vector<std::string>{} << QString();
    QTest::newRow("cut short") << otherRun(bytes("-k\0"), 10) << false << std::vector<std::string>{} << QString();
    QTest::newRow("longer than any request") << otherRun(bytes("-k\0"), 1 << 20) << false
                                             << std::vector<std::string>{} << QString();
    QTest::newRow("window gone") << QByteArray() << false << std::vector<std::string>{} << QString();
    // On a station that scans its numbers: the same run, for the board whose value follows.
    QTest::newRow("the same again, for a scanned board")
        << relayMessage(relay::protocol::scannedAgainRequest, "00A3F0") << true << first << QStringLiteral("00A3F0");
    QTest::newRow("a scanned value longer than any") << relayMessage(relay::protocol::scannedAgainRequest, QByteArray(65, '1'))
                                                     << false << std::vector<std::string>{} << QString();
}

void TestRunRequest::readsTheWindowsRequest()
{
    QFETCH(QByteArray, sent);
    QFETCH(bool, wanted);
    QFETCH(std::vector<std::string>, words);

    int sockets[2];
    QCOMPARE(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets), 0);
    QCOMPARE(write(sockets[0], sent.constData(), size_t(sent.size())), ssize_t(sent.size()));
    // The window closes its end: a request cut short is all there will be.
    close(sockets[0]);
    relay::ConsoleLink console;
    console.window = sockets[1];
    std::vector<std::string> firstRun{"/usr/bin/stm32flash", "-v", "-w", "/tmp/app.bin", "-i", "rts,-rts",
                                      "/dev/serial/by-id/My Adapter"};
    std::vector<char *> firstArgv = relay::argvOf(firstRun);
    const relay::RunRequest request = relay::windowAsksAgain(console, firstArgv.data());
    if (console.window >= 0)
        close(console.window);

    QCOMPARE(request.wanted, wanted);
    if (!wanted)
        return;
    std::vector<std::string> started = relay::requestedRunWords(firstArgv.data(), request);
    QCOMPARE(started, words);
    const std::vector<char *> argv = relay::argvOf(started);
    QCOMPARE(argv.size(), words.size() + 1);
    QCOMPARE(argv.back(), nullptr);
    QFETCH(QString, scanned);
    QCOMPARE(QString::fromStdString(request.scanned.value_or(std::string())), scanned);
    QCOMPARE(request.scanned.has_value(), !scanned.isEmpty());
}

QTEST_GUILESS_MAIN(TestRunRequest)
#include "test_runrequest.moc"
