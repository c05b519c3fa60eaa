/*
 * Carries the window's side of the conversation with the relay over one socket, which it owns and
 * closes. Requests go out as single bytes or as framed payloads. Incoming bytes collect in
 * m_received until they form whole frames, and handle() turns each known kind into a signal.
 * m_told records whether the current run's outcome has been announced, so that a closed connection
 * is reported as gone() after an outcome and as lost() before one. A request for another run
 * clears it.
 */
#include "relayconnection.h"

#include "messageframe.h"
#include "relayprotocol.h"
#include "runend.h"

#include <QSocketNotifier>

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace console {

namespace {

// A request with a payload, framed as the relay frames its own messages.
QByteArray framedRequest(char kind, const QByteArray &payload)
{
    // The explicit size keeps zero bytes in the payload, which runWithArguments relies on to
    // separate its words.
    return QByteArray::fromStdString(relay::protocol::framed(kind, std::string_view(payload.constData(), size_t(payload.size()))));
}

} // namespace

RelayConnection::RelayConnection(int socket, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_notifier(new QSocketNotifier(socket, QSocketNotifier::Read, this))
{
    connect(m_notifier, &QSocketNotifier::activated, this, &RelayConnection::readMessages);
    // There is a display, or the application would not have come this far.
    send(relay::protocol::windowStarted);
}

RelayConnection::~RelayConnection()
{
    ::close(m_socket);
}

void RelayConnection::stopTool()
{
    send(relay::protocol::stopRequest);
}

void RelayConnection::stopOversizeWrite()
{
    send(relay::protocol::oversizeStopRequest);
}

bool RelayConnection::runAgain()
{
    // m_told is cleared only once the request has gone out whole; after a failed send the earlier
    // outcome still stands, and a closed socket is then reported as gone() rather than lost().
    if (!sendWhole(QByteArray(1, relay::protocol::againRequest)))
        return false;
    m_told = false;
    return true;
}

bool RelayConnection::runAgainScanned(const QString &value)
{
    // The limit counts UTF-8 bytes, not characters, so it is applied after the conversion.
    if (!sendWhole(framedRequest(relay::protocol::scannedAgainRequest,
                                 value.toUtf8().left(qsizetype(relay::protocol::mostScanned)))))
        return false;
    m_told = false;
    return true;
}

void RelayConnection::noteInRecord(const QString &line)
{
    const QByteArray message =
        framedRequest(relay::protocol::noteRequest, line.toUtf8().left(qsizetype(relay::protocol::mostNoted)));
    (void)!::send(m_socket, message.constData(), size_t(message.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
}

void RelayConnection::tellUnplugged()
{
    send(relay::protocol::unpluggedNotice);
}

bool RelayConnection::runWithArguments(const QStringList &arguments)
{
    // Each argument ends in a zero byte, which no argument can contain itself, so spaces and empty
    // arguments survive: "-w" and "a b" become "-w\0a b\0".
    QByteArray words;
    for (const QString &argument : arguments)
        words += argument.toLocal8Bit() + '\0';
    if (!sendWhole(framedRequest(relay::protocol::otherRunRequest, words)))
        return false;
    m_told = false;
    return true;
}

bool RelayConnection::sendWhole(const QByteArray &request)
{
    // Small enough for the socket's buffer to take whole, and the relay waits for nothing else
    // between runs: the send blocks only where the relay is stuck, and fails where it is gone.
    return ::send(m_socket, request.constData(), size_t(request.size()), MSG_NOSIGNAL) == request.size();
}

// MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE that would end the process,
// and MSG_DONTWAIT keeps the window from blocking. The result is dropped, so callers do not learn
// whether the byte went out.
void RelayConnection::send(char request)
{
    (void)!::send(m_socket, &request, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
}

void RelayConnection::readMessages()
{
    // A bounded read per turn of the event loop keeps the window answering during a flood.
    constexpr qsizetype readSize = 1024 * 1024;
    // Bytes kept from earlier reads are the start of an unfinished frame, so new ones are appended
    // behind them. The buffer is grown for the read and then cut to what arrived; qMax covers the
    // -1 of a failed recv.
    const qsizetype kept = m_received.size();
    m_received.resize(kept + readSize);
    const ssize_t got = ::recv(m_socket, m_received.data() + kept, size_t(readSize), MSG_DONTWAIT);
    m_received.resize(kept + qMax<ssize_t>(got, 0));
    // Zero means the relay closed its end. EAGAIN and EINTR are no loss, and the notifier stays on
    // for the next try; after a real end it must go off, or the closed socket would keep waking
    // the event loop.
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
        m_notifier->setEnabled(false);
        if (m_told)
            emit gone();
        else
            emit lost();
        m_told = true;
        return;
    }
    // One read may hold several frames and part of another. With frames of 4 and 5 bytes in a
    // buffer of 10, both are handled, 9 bytes are removed at the end and 1 waits for the next
    // read.
    qsizetype at = 0;
    while (const std::optional<relay::protocol::Frame> frame = relay::protocol::frameAt(
               std::string_view(m_received.constData() + at, size_t(m_received.size() - at)))) {
        const QByteArray payload(frame->payload.data(), qsizetype(frame->payload.size()));
        at += qsizetype(frame->size);
        handle(frame->kind, payload);
    }
    m_received.remove(0, at);
}

void RelayConnection::handle(char kind, const QByteArray &payload)
{
    switch (kind) {
    case relay::protocol::RecordPath:
        emit recordPath(QString::fromLocal8Bit(payload));
        break;
    case relay::protocol::FirmwareRead:
        emit firmwareRead(QString::fromStdString(
            relay::protocol::parseEndPayload(std::string_view(payload.constData(), size_t(payload.size()))).firmwareSha256));
        break;
    case relay::protocol::NotRecorded:
        emit notRecorded(QString::fromLocal8Bit(payload));
        break;
    case relay::protocol::NotLogged:
        emit notLogged(QString::fromLocal8Bit(payload));
        break;
    case relay::protocol::ToLine:
        emit toLine(relay::protocol::parseDeliveryPayload(std::string_view(payload.constData(), size_t(payload.size()))));
        break;
    case relay::protocol::Output:
        emit output(payload);
        break;
    case relay::protocol::LeftOut:
        emit leftOut(payload.toLongLong());
        break;
    case relay::protocol::NotStarted:
        // Set before the signal, here and for Ended: a directly connected slot may ask for another
        // run, which clears m_told, and setting it afterwards would undo that.
        m_told = true;
        emit notStarted(QString::fromLocal8Bit(payload));
        break;
    case relay::protocol::Ended:
        m_told = true;
        emit ended(relay::protocol::parseEndPayload(std::string_view(payload.constData(), size_t(payload.size()))));
        break;
    // An unknown kind is skipped; its frame has already been stepped over, so the ones behind it
    // are still read.
    default:
        break;
    }
}

} // namespace console
