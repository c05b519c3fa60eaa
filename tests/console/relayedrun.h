#pragma once

#include "toolterminal.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <thread>

// A tool started and relayed as quellart-console does it, with the relay on a thread of the test,
// so that a ConsoleWindow in the test can show the run. The run is recorded on disk only when a
// folder is given for it.
class RelayedRun
{
public:
    RelayedRun(const QString &program, const QStringList &arguments, const QString &recordFolder = {});
    ~RelayedRun();

    // The window's end of the relay's socket; hand it to one ConsoleWindow, which takes it over.
    int windowSocket() const { return m_windowSocket; }
    bool toolRuns() const { return m_tool.pid > 0 && !m_relayDone; }
    void killTool();

private:
    relay::ToolTerminal m_tool;
    int m_windowSocket = -1;
    std::atomic<bool> m_relayDone{false};
    std::thread m_relay;
};
