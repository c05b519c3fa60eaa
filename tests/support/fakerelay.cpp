#include "fakerelay.h"

#include "relayprotocol.h"

#include <sys/socket.h>
#include <unistd.h>

FakeRelay::FakeRelay()
{
    int sockets[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) == 0) {
        m_windowSocket = sockets[0];
        m_relaySocket = sockets[1];
    }
}

FakeRelay::~FakeRelay()
{
    if (m_relaySocket >= 0)
        close(m_relaySocket);
}

bool FakeRelay::tell(char kind, const QByteArray &payload)
{
    const QByteArray message = relayMessage(kind, payload);
    return ::send(m_relaySocket, message.constData(), size_t(message.size()), MSG_NOSIGNAL) == message.size();
}

bool FakeRelay::tellRun(const QByteArray &output, const QByteArray &end)
{
    return tell(relay::protocol::Output, output) && tell(relay::protocol::Ended, end);
}

void FakeRelay::hangUp()
{
    if (m_relaySocket >= 0)
        close(m_relaySocket);
    m_relaySocket = -1;
}

QByteArray FakeRelay::requests()
{
    char buffer[256];
    ssize_t got;
    while ((got = ::recv(m_relaySocket, buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
        m_requests.append(buffer, got);
    return m_requests.startsWith(relay::protocol::windowStarted) ? m_requests.mid(1) : m_requests;
}

QByteArray relayMessage(char kind, const QByteArray &payload)
{
    QByteArray message(1, kind);
    for (int shift = 0; shift < 32; shift += 8)
        message += char((payload.size() >> shift) & 0xff);
    return message + payload;
}
