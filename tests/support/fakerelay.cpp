/*
 * Plays the relay over a socket pair: messages go out framed, and the window's requests gather in
 * one buffer that is never trimmed. A run is told in two messages, its output and then its end.
 * The end is judged from the output gathered since the last run and from the requests not yet
 * looked at, so tellRun() first drains the socket.
 */
#include "fakerelay.h"

#include "judgement.h"
#include "messageframe.h"
#include "relayprotocol.h"
#include "runend.h"
#include "toolfacts.h"
#include "windowrequest.h"

#include <QCryptographicHash>
#include <QList>

#include <algorithm>

#include <sys/socket.h>
#include <sys/wait.h>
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
    // Only the relay's end is closed here, since the window owns the other.
    if (m_relaySocket >= 0)
        close(m_relaySocket);
}

bool FakeRelay::tell(char kind, const QByteArray &payload)
{
    if (kind == relay::protocol::Output)
        m_runOutput += payload;
    const QByteArray message = relayMessage(kind, payload);
    // With MSG_NOSIGNAL a window that has closed its end makes this return false instead of ending
    // the test with SIGPIPE.
    return ::send(m_relaySocket, message.constData(), size_t(message.size()), MSG_NOSIGNAL) == message.size();
}

bool FakeRelay::tellRun(const QByteArray &output, const QByteArray &end, const std::optional<QByteArray> &firmwareRead)
{
    requests();
    bool unplugged = false;
    std::string stopReason;
    std::string_view sent(m_requests.constData(), size_t(m_requests.size()));
    sent.remove_prefix(size_t(m_requestsJudged));
    // Reads on from where the last run stopped. A stop or an unplugging therefore counts for one
    // run only, while the "-k" choice is a member and lasts until the next run request.
    for (relay::WindowRequest request; (request = relay::readWindowRequest(sent)).size > 0;) {
        sent.remove_prefix(request.size);
        m_requestsJudged += qsizetype(request.size);
        unplugged = unplugged || request.kind == relay::WindowRequest::Kind::Unplugged;
        if (request.kind == relay::WindowRequest::Kind::Stop || request.kind == relay::WindowRequest::Kind::OversizeStop)
            stopReason = "stopped by the console";
        if (request.kind == relay::WindowRequest::Kind::Again)
            m_liftsProtection = false;
        if (request.kind == relay::WindowRequest::Kind::OtherRun)
            m_liftsProtection = std::count(request.arguments.begin(), request.arguments.end(), "-k") > 0;
    }
    if (!tell(relay::protocol::Output, output))
        return false;
    const QList<QByteArray> words = end.split(' ');
    const int status = words.value(1).toInt();
    const bool signalled = words.value(0) == QByteArrayView("signal");
    // Of the whole run, as the relay reads all of it.
    relay::protocol::RunEnd told = runlog::judgedEnd(
        runlog::readToolFacts(m_runOutput.toStdString()), m_liftsProtection,
        {signalled ? status : W_EXITCODE(status, 0), "the tool's end", stopReason, unplugged, words.value(2).toLongLong()},
        [] { return false; }, [] { return runlog::PortSeen{}; });
    m_runOutput.clear();
    if (firmwareRead) {
        told.firmwareBytes = firmwareRead->size();
        told.firmwareSha256 = QCryptographicHash::hash(*firmwareRead, QCryptographicHash::Sha256).toHex().toStdString();
    }
    return tell(relay::protocol::Ended, QByteArray::fromStdString(relay::protocol::endPayload(told)));
}

void FakeRelay::hangUp()
{
    if (m_relaySocket >= 0)
        close(m_relaySocket);
    // Keeps the destructor from closing the same number again, which might belong to another file
    // by then.
    m_relaySocket = -1;
}

QByteArray FakeRelay::requests()
{
    char buffer[256];
    ssize_t got;
    // MSG_DONTWAIT ends the loop once nothing more is waiting, so this never blocks.
    while ((got = ::recv(m_relaySocket, buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
        m_requests.append(buffer, got);
    return m_requests.startsWith(relay::protocol::windowStarted) ? m_requests.mid(1) : m_requests;
}

QByteArray relayMessage(char kind, const QByteArray &payload)
{
    return QByteArray::fromStdString(relay::protocol::framed(kind, std::string_view(payload.constData(), size_t(payload.size()))));
}
