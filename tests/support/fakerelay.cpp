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

bool FakeRelay::tellRun(const QByteArray &output, const QByteArray &end, const std::optional<QByteArray> &firmwareRead)
{
    requests();
    bool unplugged = false;
    std::string_view sent(m_requests.constData(), size_t(m_requests.size()));
    sent.remove_prefix(size_t(m_requestsJudged));
    for (relay::WindowRequest request; (request = relay::readWindowRequest(sent)).size > 0;) {
        sent.remove_prefix(request.size);
        m_requestsJudged += qsizetype(request.size);
        unplugged = unplugged || request.kind == relay::WindowRequest::Kind::Unplugged;
        if (request.kind == relay::WindowRequest::Kind::Again)
            m_liftsProtection = false;
        if (request.kind == relay::WindowRequest::Kind::OtherRun)
            m_liftsProtection = std::count(request.arguments.begin(), request.arguments.end(), "-k") > 0;
    }
    const QList<QByteArray> words = end.split(' ');
    relay::protocol::RunEnd told;
    told.crashed = words.value(0) == QByteArrayView("signal");
    told.status = words.value(1).toInt();
    told.ranMs = words.value(2).toLongLong();
    const runlog::Judgement judgement = runlog::judgeRun(runlog::readToolFacts(output.toStdString()), m_liftsProtection,
                                                         {told.crashed, told.crashed ? 0 : told.status, false});
    told.unplugged = unplugged;
    told.result = runlog::resultWords(unplugged ? runlog::Result::Failed : judgement.result);
    if (firmwareRead) {
        told.firmwareBytes = firmwareRead->size();
        told.firmwareSha256 = QCryptographicHash::hash(*firmwareRead, QCryptographicHash::Sha256).toHex().toStdString();
    }
    return tell(relay::protocol::Output, output)
        && tell(relay::protocol::Ended, QByteArray::fromStdString(relay::protocol::endPayload(told)));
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
    return QByteArray::fromStdString(relay::protocol::framed(kind, std::string_view(payload.constData(), size_t(payload.size()))));
}
