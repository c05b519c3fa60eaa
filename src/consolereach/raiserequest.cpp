/*
 * Gathers bytes from one connection until a newline, a full 64 bytes, the end of the stream, an
 * error or the timer ends it. Each of these leads to finish(), and the descriptor is closed in the
 * destructor.
 */
#include "raiserequest.h"

#include "raiseconsole.h"

#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace consolereach {

namespace {

// Longer than the one request there is, and short enough that no sender makes the window hold much.
constexpr qsizetype longestLine = 64;
// Counted from construction; bytes that arrive do not extend it.
constexpr int connectionMs = 1000;

} // namespace

RaiseRequest::RaiseRequest(int connection, QObject *parent)
    : QObject(parent)
    , m_connection(connection)
    , m_readable(new QSocketNotifier(qintptr(connection), QSocketNotifier::Read, this))
{
    connect(m_readable, &QSocketNotifier::activated, this, &RaiseRequest::readSome);
    QTimer::singleShot(connectionMs, this, &RaiseRequest::finish);
}

RaiseRequest::~RaiseRequest()
{
    ::close(m_connection);
}

void RaiseRequest::readSome()
{
    char buffer[longestLine];
    // Asks only for the room left, so a line may come in pieces: "rai" and then "se\n" still
    // match.
    const ssize_t got = ::read(m_connection, buffer, size_t(longestLine - m_received.size()));
    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (got <= 0) {
        finish();
        return;
    }
    m_received.append(buffer, qsizetype(got));
    const qsizetype end = m_received.indexOf('\n');
    if (end >= 0 && m_received.first(end + 1) == raiseLine)
        emit raiseAsked();
    if (end >= 0 || m_received.size() >= longestLine)
        finish();
}

void RaiseRequest::finish()
{
    // Deletion waits for the event loop; until then the notifier must not call readSome() again.
    m_readable->setEnabled(false);
    deleteLater();
}

} // namespace consolereach
