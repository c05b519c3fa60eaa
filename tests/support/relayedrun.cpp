/*
 * The constructor starts the first tool on the caller's thread, then leaves it to a second thread
 * that relays it to its end and starts another run each time the window asks. The test follows
 * this through m_runningTool, which is atomic, and m_spans, which m_spansLock guards. The
 * destructor kills a running tool and joins the thread.
 */
#include "relayedrun.h"

#include "benchentry.h"
#include "runfirmware.h"
#include "runrecord.h"
#include "toolrelay.h"

#include <QFile>

#include <csignal>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

RelayedRun::RelayedRun(const QString &program, const QStringList &arguments, const QString &recordFolder,
                       const QString &benchLogPath)
{
    m_words.push_back(QFile::encodeName(program));
    for (const QString &argument : arguments)
        m_words.push_back(argument.toLocal8Bit());
    // The pointers lead into m_words, which must not change from here on.
    for (QByteArray &word : m_words)
        m_argv.push_back(word.data());
    // The argument list ends with a null pointer, as exec expects.
    m_argv.push_back(nullptr);

    int sockets[2];
    // On failure nothing is started: windowSocket() stays -1, and the destructor finds no thread
    // to join.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        return;
    m_windowSocket = sockets[0];
    const std::string folder = QFile::encodeName(recordFolder).toStdString();
    const std::string benchLog = QFile::encodeName(benchLogPath).toStdString();
    // The first run starts here, before any window, as in quellart-console.
    const relay::RunFirmware firstFirmware(m_argv.data());
    const relay::ToolTerminal firstTool = relay::startRun(m_argv.data(), firstFirmware);
    m_runningTool = firstTool.pid;
    // Needs no lock, as the thread does not exist yet. The thread relies on this entry when it
    // sets the end of the last span.
    m_spans.push_back({std::chrono::steady_clock::now(), {}});
    m_relay = std::thread([this, firstTool, firstFirmware, folder, benchLog, relaySocket = sockets[1]] {
        relay::ToolTerminal tool = firstTool;
        relay::RunFirmware firmware = firstFirmware;
        relay::ConsoleLink console;
        console.window = relaySocket;
        // Declared outside the loop because the arguments made from it are used in the next pass.
        std::vector<std::string> words;
        std::vector<char *> runArgv = m_argv;
        do {
            // Bench entry and record are made anew in each pass, so that every run has its own.
            relay::BenchEntry bench(benchLog, runArgv.data(), firmware);
            relay::RunRecord record;
            if (!folder.empty())
                record.open(folder, runArgv.data());
            relay::relayToEnd(tool, console, record, bench);
            // Between two runs toolRuns() is false and killTool() does nothing.
            m_runningTool = -1;
            {
                const std::lock_guard<std::mutex> lock(m_spansLock);
                m_spans.back().ended = std::chrono::steady_clock::now();
            }
            const relay::RunRequest request = relay::windowAsksAgain(console, m_argv.data());
            if (!request.wanted)
                break;
            // Built from the first command each time, not from that of the run before.
            words = relay::requestedRunWords(m_argv.data(), request);
            runArgv = relay::argvOf(words);
            firmware = relay::RunFirmware(runArgv.data());
            tool = relay::startRun(runArgv.data(), firmware);
            m_runningTool = tool.pid;
            const std::lock_guard<std::mutex> lock(m_spansLock);
            m_spans.push_back({std::chrono::steady_clock::now(), {}});
        } while (true);
        if (console.window >= 0)
            close(console.window);
    });
}

RelayedRun::~RelayedRun()
{
    // Killed first, because the join would otherwise wait for the tool to end by itself.
    killTool();
    if (m_relay.joinable())
        m_relay.join();
}

std::vector<RelayedRun::ToolSpan> RelayedRun::toolSpans() const
{
    const std::lock_guard<std::mutex> lock(m_spansLock);
    return m_spans;
}

void RelayedRun::killTool()
{
    // Until the relay has reaped the tool, the number is still the tool's.
    if (const pid_t tool = m_runningTool; tool > 0)
        kill(tool, SIGKILL);
}
