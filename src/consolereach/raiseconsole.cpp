#include "raiseconsole.h"

#include "consolesocketfolder.h"

#include <QDeadlineTimer>
#include <QDir>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace consolereach {

namespace {

// The caller is a window: a console too busy to take the connection in this time is let be.
constexpr int connectWaitMs = 200;

// A connected socket to the address, or -1. A listener whose queue is full refuses at once with
// EAGAIN rather than making the caller wait: asked again until the deadline.
int connectTo(const QByteArray &address)
{
    sockaddr_un peer = {};
    peer.sun_family = AF_UNIX;
    std::memcpy(peer.sun_path, address.constData(), size_t(address.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return -1;
    const QDeadlineTimer deadline(connectWaitMs);
    while (::connect(socket, reinterpret_cast<const sockaddr *>(&peer), sizeof peer) != 0) {
        if ((errno != EAGAIN && errno != EINTR) || deadline.hasExpired()) {
            ::close(socket);
            return -1;
        }
        const timespec pause{0, 5 * 1000 * 1000};
        ::nanosleep(&pause, nullptr);
    }
    return socket;
}

} // namespace

bool raiseConsole(const QString &runtimeFolder, const QString &port)
{
    const QByteArray name = ConsoleSocketFolder::socketName(port);
    if (!QDir::isAbsolutePath(runtimeFolder) || name.isEmpty())
        return false;
    const ConsoleSocketFolder folder(runtimeFolder);
    if (folder.descriptor() < 0)
        return false;
    // Only a socket of ours: connect() would follow a link put at the name.
    struct stat status = {};
    if (::fstatat(folder.descriptor(), name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0
        || runlog::ownership(status, S_IFSOCK, ::geteuid()) != runlog::Ownership::Ours)
        return false;
    const int socket = connectTo(folder.address(name));
    if (socket < 0)
        return false;
    const qsizetype length = qsizetype(std::strlen(raiseLine));
    const bool told = ::send(socket, raiseLine, size_t(length), MSG_NOSIGNAL | MSG_DONTWAIT) == length;
    ::close(socket);
    return told;
}

} // namespace consolereach
