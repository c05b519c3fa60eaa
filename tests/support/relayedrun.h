#pragma once

#include "toolterminal.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

// A tool started and relayed as quellart-console does it, with the relay on a thread of the test,
// so that a ConsoleWindow in the test can show the run. The run is recorded on disk only when a
// folder is given for it, and each run has its line in a bench log only when the log's path is given.
// When the window asks for the same run again, the relay starts it again, as quellart-console does,
// until the window has gone.
class RelayedRun
{
public:
    RelayedRun(const QString &program, const QStringList &arguments, const QString &recordFolder = {},
               const QString &benchLogPath = {});
    ~RelayedRun();

    // The window's end of the relay's socket; hand it to one ConsoleWindow, which takes it over.
    int windowSocket() const { return m_windowSocket; }
    bool toolRuns() const { return m_runningTool > 0; }
    void killTool();

    // When each tool of the run was started and when it was reaped, oldest first; ended stays at
    // the clock's epoch while the tool runs.
    struct ToolSpan
    {
        std::chrono::steady_clock::time_point started;
        std::chrono::steady_clock::time_point ended;
    };
    std::vector<ToolSpan> toolSpans() const;

private:
    std::vector<QByteArray> m_words;
    std::vector<char *> m_argv;
    int m_windowSocket = -1;
    std::atomic<pid_t> m_runningTool{-1};
    mutable std::mutex m_spansLock;
    std::vector<ToolSpan> m_spans;
    std::thread m_relay;
};
