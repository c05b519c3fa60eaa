/*
 * Exercises WindowQueue over a real socket pair in three situations: a window that reads along,
 * one that hangs until the tool has finished, and one that has gone. Tool output is made of bytes
 * that tell their own position. The tests feed it to the queue, let Window::drain move everything
 * across the socket, and compare the frames cut from the received stream with the bytes expected
 * at each offset. Frames are cut only after a drain is complete, so it does not matter where a
 * send or a read split them.
 */
#include "messageframe.h"
#include "relayprotocol.h"
#include "windowqueue.h"

#include <QByteArray>
#include <QList>
#include <QTest>

#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace relay;

// Bytes whose value tells where in the tool's output they stood, so that a gap or a reordering shows.
QByteArray outputBytes(qsizetype from, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // 251 is a prime, so the pattern does not line up with chunks sized in powers of two. Losing
    // 4096 bytes shifts the values by 4096 % 251 = 80, which a comparison notices; only a gap of a
    // multiple of 251 bytes would go unseen.
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((from + i) % 251);
    return bytes;
}

// Owns its payload, so a frame outlives the received bytes it was cut from.
struct Frame
{
    char kind;
    QByteArray payload;
};

// A window on the other end of a socket pair, reading everything the queue sends.
class Window
{
public:
    Window() { m_ok = socketpair(AF_UNIX, SOCK_STREAM, 0, m_sockets) == 0; }
    ~Window()
    {
        for (const int socket : m_sockets) {
            // -1 marks an end that was never opened or that closeWindowEnd() has already closed,
            // so no descriptor is closed twice.
            if (socket >= 0)
                close(socket);
        }
    }

    bool isValid() const { return m_ok; }
    int relayEnd() const { return m_sockets[0]; }
    void closeWindowEnd()
    {
        close(m_sockets[1]);
        m_sockets[1] = -1;
    }

    // Sends and reads in turn until the queue is empty, as a window that keeps up would.
    QList<Frame> drain(WindowQueue &queue)
    {
        QByteArray received;
        char buffer[64 * 1024];
        // Reading between sends makes room in the socket for the next part. The loop also ends
        // when send() reports failure, so callers that need to know check isEmpty() afterwards.
        while (queue.send(m_sockets[0]) && !queue.isEmpty()) {
            const ssize_t got = recv(m_sockets[1], buffer, sizeof buffer, MSG_DONTWAIT);
            if (got > 0)
                received.append(buffer, got);
        }
        ssize_t got;
        // The loop above stops as soon as the queue is empty, before reading what the last send
        // put into the socket; that rest is collected here. MSG_DONTWAIT makes recv fail instead
        // of blocking once nothing is left.
        while ((got = recv(m_sockets[1], buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
            received.append(buffer, got);
        return frames(received);
    }

private:
    static QList<Frame> frames(const QByteArray &stream)
    {
        QList<Frame> frames;
        std::string_view rest(stream.constData(), std::size_t(stream.size()));
        while (const std::optional<protocol::Frame> frame = protocol::frameAt(rest)) {
            frames.append({frame->kind, QByteArray(frame->payload.data(), qsizetype(frame->payload.size()))});
            // The size covers the whole frame, not just the payload, so the next pass starts at
            // the following frame. Bytes at the end from which frameAt() gets no frame are
            // dropped.
            rest.remove_prefix(frame->size);
        }
        return frames;
    }

    int m_sockets[2] = {-1, -1};
    bool m_ok = false;
};

} // namespace

class TestWindowQueue : public QObject
{
    Q_OBJECT
private slots:
    void windowThatKeepsUpGetsEverythingInOrder_data();
    void windowThatKeepsUpGetsEverythingInOrder();
    void windowThatFallsBehindLosesTheMiddleOnly_data();
    void windowThatFallsBehindLosesTheMiddleOnly();
    void goneWindowIsReported();
};

void TestWindowQueue::windowThatKeepsUpGetsEverythingInOrder_data()
{
    QTest::addColumn<QList<qsizetype>>("chunks");
    QTest::newRow("no output") << QList<qsizetype>{};
    QTest::newRow("a few lines") << QList<qsizetype>{40, 1, 300};
    QTest::newRow("past the head") << QList<qsizetype>{60 * 1024, 8 * 1024, 100};
    // Sixteen chunks of 64 KiB each, not a list of two numbers: the parentheses select the
    // count-and-value constructor.
    QTest::newRow("a megabyte in steps") << QList<qsizetype>(16, 64 * 1024);
}

// Sent after each chunk: nothing waits, so nothing is left out, and the end comes last.
void TestWindowQueue::windowThatKeepsUpGetsEverythingInOrder()
{
    QFETCH(QList<qsizetype>, chunks);
    Window window;
    QVERIFY(window.isValid());
    WindowQueue queue;
    queue.message(protocol::RecordPath, "/state/run.log");
    QList<Frame> frames = window.drain(queue);
    qsizetype written = 0;
    for (const qsizetype size : std::as_const(chunks)) {
        const QByteArray chunk = outputBytes(written, size);
        queue.output(chunk.constData(), std::size_t(chunk.size()));
        written += size;
        frames += window.drain(queue);
    }
    queue.message(protocol::Ended, "exit 0 1200");
    frames += window.drain(queue);

    QVERIFY(queue.isEmpty());
    // The record path and the end are there even without output; mid(1, 0) is then empty and the
    // output compares equal to zero bytes.
    QVERIFY(frames.size() >= 2);
    QCOMPARE(frames.constFirst().kind, protocol::RecordPath);
    QCOMPARE(frames.constFirst().payload, QByteArray("/state/run.log"));
    QCOMPARE(frames.constLast().kind, protocol::Ended);
    QByteArray output;
    for (const Frame &frame : frames.mid(1, frames.size() - 2)) {
        // A left-out count among these frames fails here as well, since nothing but output may
        // stand between the first and the last frame.
        QCOMPARE(frame.kind, protocol::Output);
        output += frame.payload;
    }
    QCOMPARE(output, outputBytes(0, written));
}

void TestWindowQueue::windowThatFallsBehindLosesTheMiddleOnly_data()
{
    const qsizetype head = protocol::alwaysRelayedHead;
    const qsizetype waiting = protocol::mostWaiting;
    QTest::addColumn<qsizetype>("chunkSize");
    QTest::addColumn<qsizetype>("total");
    QTest::addColumn<bool>("somethingLeftOut");
    QTest::newRow("just what may wait") << qsizetype(4096) << head + waiting << false;
    QTest::newRow("a chunk more than may wait") << qsizetype(4096) << head + waiting + 2 * 4096 << true;
    QTest::newRow("eight megabytes") << qsizetype(64 * 1024) << qsizetype(8 * 1024 * 1024) << true;
    // A single call is expected to lose nothing, however far it reaches past the head. That is why
    // the last check of the test allows one chunk on top of mostWaiting.
    QTest::newRow("one chunk straddling the head") << qsizetype(5 * 1024 * 1024) << qsizetype(5 * 1024 * 1024) << false;
}

// Nothing is sent until the tool has written everything, as with a window that hangs for a while:
// the first bytes arrive whole, then how much was left out, then the newest output.
void TestWindowQueue::windowThatFallsBehindLosesTheMiddleOnly()
{
    QFETCH(qsizetype, chunkSize);
    QFETCH(qsizetype, total);
    QFETCH(bool, somethingLeftOut);
    Window window;
    QVERIFY(window.isValid());
    WindowQueue queue;
    for (qsizetype written = 0; written < total; written += chunkSize) {
        const QByteArray chunk = outputBytes(written, std::min(chunkSize, total - written));
        queue.output(chunk.constData(), std::size_t(chunk.size()));
    }
    queue.message(protocol::Ended, "exit 0 9000");
    const QList<Frame> frames = window.drain(queue);

    QVERIFY(!frames.isEmpty());
    QCOMPARE(frames.constFirst().kind, protocol::Output);
    // The head has to arrive as one frame cut exactly at alwaysRelayedHead, whether it was written
    // in 4096-byte chunks or as the start of one large chunk.
    QCOMPARE(frames.constFirst().payload, outputBytes(0, qMin(total, qsizetype(protocol::alwaysRelayedHead))));
    QCOMPARE(frames.constLast().kind, protocol::Ended);
    qsizetype leftOut = 0;
    QByteArray tail;
    for (const Frame &frame : frames.mid(1, frames.size() - 2)) {
        if (frame.kind == protocol::LeftOut) {
            QVERIFY2(tail.isEmpty(), "the left-out count comes before the output after the gap");
            // The count travels as decimal text. Text that is no number gives 0, and the sum below
            // then falls short of the total.
            leftOut += frame.payload.toLongLong();
        } else {
            QCOMPARE(frame.kind, protocol::Output);
            tail += frame.payload;
        }
    }
    QCOMPARE(leftOut > 0, somethingLeftOut);
    const qsizetype head = frames.constFirst().payload.size();
    QCOMPARE(head + leftOut + tail.size(), total);
    // The newest output must continue exactly where the gap ends: with a head of h bytes and n
    // left out, its first byte is the one at offset h + n.
    QCOMPARE(tail, outputBytes(head + leftOut, tail.size()));
    QVERIFY(tail.size() <= qsizetype(protocol::mostWaiting + chunkSize));
}

void TestWindowQueue::goneWindowIsReported()
{
    Window window;
    QVERIFY(window.isValid());
    window.closeWindowEnd();
    WindowQueue queue;
    const QByteArray chunk = outputBytes(0, 100);
    queue.output(chunk.constData(), std::size_t(chunk.size()));
    // Writing to a stream socket whose other end is closed fails with EPIPE, and raises SIGPIPE
    // unless that is suppressed. The queue has to turn this into a plain false.
    QVERIFY(!queue.send(window.relayEnd()));
}

QTEST_GUILESS_MAIN(TestWindowQueue)
#include "test_windowqueue.moc"
