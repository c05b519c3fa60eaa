/*
 * Starts a tool on a terminal and relays it from a thread into one end of a socket pair, whose
 * other end is left for a window. The tool is started before the thread that uses it, and the
 * destructor kills the tool first so that the relay can end and be joined.
 */
#include "relayedrun.h"

#include "runrecord.h"
#include "toolrelay.h"

#include <QFile>

#include <csignal>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

RelayedRun::RelayedRun(const QString &program, const QStringList &arguments, const QString &recordFolder)
{
    std::vector<QByteArray> words{QFile::encodeName(program)};
    for (const QString &argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    int sockets[2];
    // Without sockets no thread is started, hence the joinable() check in the destructor.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        return;
    m_windowSocket = sockets[0];
    m_tool = relay::startOnTerminal(argv.data());
    auto record = std::make_shared<relay::RunRecord>();
    if (!recordFolder.isEmpty())
        record->open(QFile::encodeName(recordFolder).toStdString(), argv.data());
    m_relay = std::thread([this, record, relaySocket = sockets[1]] {
        relay::relayToEnd(m_tool, relaySocket, *record);
        m_relayDone = true;
        close(relaySocket);
    });
}

RelayedRun::~RelayedRun()
{
    killTool();
    if (m_relay.joinable())
        m_relay.join();
}

void RelayedRun::killTool()
{
    // Until the relay returns, it has not reaped the tool, so the number is still the tool's.
    if (toolRuns())
        kill(m_tool.pid, SIGKILL);
}
