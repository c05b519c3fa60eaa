/*
 * Publishes a listening socket under the port's name and turns each accepted connection into a
 * RaiseRequest, whose signal it passes on as its own. The constructor checks name and folder, has
 * listen() make the socket, and only then starts the notifier that calls takeConnections(). The
 * device and inode noted while the socket is made let the destructor tell its own socket from a
 * successor's.
 */
#include "raiselistener.h"

#include "raiserequest.h"

#include <QCoreApplication>
#include <QDir>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace consolereach {

namespace {

// Requests come from an operator's clicks: a few at once at most; more are turned away unread.
constexpr int mostOpenRequests = 8;

// Reads errno, so it has to come straight after the failed call, before any clean-up that could
// change it.
QString lastError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

RaiseListener::RaiseListener(const QString &runtimeFolder, const QString &port, QObject *parent)
    : QObject(parent)
{
    const QByteArray name = ConsoleSocketFolder::socketName(port);
    // Leaves the problem text empty, for a relative folder as well as for a port without a name.
    if (name.isEmpty() || !QDir::isAbsolutePath(runtimeFolder))
        return;
    m_folder = std::make_unique<ConsoleSocketFolder>(runtimeFolder);
    if (m_folder->descriptor() < 0) {
        m_problem = m_folder->problem();
        return;
    }
    if (!listen(name))
        return;
    m_name = name;
    m_incoming = new QSocketNotifier(qintptr(m_socket), QSocketNotifier::Read, this);
    connect(m_incoming, &QSocketNotifier::activated, this, &RaiseListener::takeConnections);
}

RaiseListener::~RaiseListener()
{
    if (m_socket < 0)
        return;
    struct stat status = {};
    // If this console made inode 41 and a newer one has since renamed inode 57 over the name, the
    // numbers differ and the newer socket stays.
    if (::fstatat(m_folder->descriptor(), m_name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0
        && status.st_dev == m_device && status.st_ino == m_inode)
        ::unlinkat(m_folder->descriptor(), m_name.constData(), 0);
    ::close(m_socket);
}

// Bound under a name of this process's own, for this user alone, then renamed over the port's
// name: a console looking for the port finds the old socket or the new one, never none.
bool RaiseListener::listen(const QByteArray &name)
{
    const int folder = m_folder->descriptor();
    struct stat status = {};
    // A missing name makes the call fail, which is the ordinary case and goes on to bind.
    if (::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0
        && runlog::ownership(status, S_IFSOCK, ::geteuid()) != runlog::Ownership::Ours) {
        m_problem = QCoreApplication::translate("RaiseListener", "%1 is not a socket of this user's alone")
                        .arg(QString::fromLocal8Bit(name));
        return false;
    }
    // socketName() gives no name with a leading dot, so this one cannot be the name of any port.
    const QByteArray temporary = '.' + name + '.' + QByteArray::number(::getpid()) + ".new";
    // A leftover of an earlier process that had this one's id.
    ::unlinkat(folder, temporary.constData(), 0);
    const QByteArray address = m_folder->address(temporary);
    sockaddr_un own = {};
    own.sun_family = AF_UNIX;
    // The copy checks no length; it relies on socketName() having refused names too long for
    // sun_path.
    std::memcpy(own.sun_path, address.constData(), size_t(address.size()));
    m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // The order matters: the mode is narrowed before listen(), while connecting is still refused,
    // and the rename comes last, so that the port's name leads to a socket already listening. The
    // status is taken under the temporary name, where it is surely this socket's; a rename keeps
    // the inode.
    const bool made = m_socket >= 0 && ::bind(m_socket, reinterpret_cast<const sockaddr *>(&own), sizeof own) == 0
        && ::fchmodat(folder, temporary.constData(), 0600, 0) == 0 && ::listen(m_socket, mostOpenRequests) == 0
        && ::fstatat(folder, temporary.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0
        && ::renameat(folder, temporary.constData(), folder, name.constData()) == 0;
    if (!made) {
        m_problem = lastError();
        ::unlinkat(folder, temporary.constData(), 0);
        if (m_socket >= 0)
            ::close(m_socket);
        m_socket = -1;
        return false;
    }
    m_device = status.st_dev;
    m_inode = status.st_ino;
    return true;
}

void RaiseListener::takeConnections()
{
    // Takes all that is waiting, until accept4() fails, as it does with EAGAIN on an empty queue.
    for (;;) {
        const int connection = ::accept4(m_socket, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (connection < 0)
            return;
        // The open requests are counted as child objects, so one that has finished still counts
        // until its deferred deletion has run.
        if (findChildren<RaiseRequest *>(Qt::FindDirectChildrenOnly).size() >= mostOpenRequests) {
            ::close(connection);
            continue;
        }
        auto *request = new RaiseRequest(connection, this);
        connect(request, &RaiseRequest::raiseAsked, this, &RaiseListener::raiseAsked);
    }
}

} // namespace consolereach
