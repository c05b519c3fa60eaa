#pragma once

#include "brokerclient.h"
#include "deliveryqueue.h"
#include "folderwatch.h"
#include "presenceprobe.h"
#include "senderstate.h"
#include "stationsettings.h"

#include <map>
#include <memory>
#include <string>

namespace lineoutbox {
class LineFolder;
class Outbox;
} // namespace lineoutbox

namespace linesender {

// How long the sender goes on sending once no Quellart process is present.
constexpr int drainMs = 10000;
// How long an end may take to say offline to the broker.
constexpr int endMs = 1000;
// How long a connection attempt may take, to the broker's answer.
constexpr int connectMs = 10000;
// The wait before the next attempt, doubled after each failure up to the last.
constexpr int firstRetryMs = 250;
constexpr int lastRetryMs = 4000;
// How often the sender looks whether anyone is still present.
constexpr int presenceCheckMs = 1000;

// The one connection of a station to the line's broker: sends what the outbox holds, oldest first,
// and removes each result only once the broker has acknowledged it; publishes the station's
// presence and each port's state; says in sender-state how it fares. The station file and the
// credentials are read anew before each connection attempt. Ends when asked to (the
// descriptor of its end signals becomes readable), or when no Quellart process has been present for
// a while and the outbox is sent or drainMs have passed.
class LineSender
{
public:
    enum class State {
        Connecting, // an attempt is under way
        Connected,  // the broker accepted the connection: results go out
        Retrying,   // the last attempt failed or the connection was lost: the next is waited for
        Ending,     // saying offline, then ending
    };

    // settings: as read at the start; read anew before each attempt.
    LineSender(const lineoutbox::LineFolder &folder, lineoutbox::Outbox &outbox, StationSettings settings,
               const std::string &clientSuffix, int endSignals);
    LineSender(const LineSender &) = delete;
    LineSender &operator=(const LineSender &) = delete;

    // Runs to the end; returns the program's exit status.
    int run();

private:
    void startConnecting(long long now);
    void stepConnection(long long now);
    void connectionFailed(long long now);
    void connected();
    void beginEnding(long long now);
    void lookAtPresence(long long now);
    void takeChanges();
    void takeAcknowledged();
    void sendWaiting();
    void publishPort(const std::string &level, const std::string &message);
    std::string topic(std::string_view leaf) const;
    void tell(bool isConnected, lineoutbox::SenderProblem problem);
    int waitMs(long long now) const;
    bool ended(long long now) const;

    const lineoutbox::LineFolder &m_folder;
    lineoutbox::Outbox &m_outbox;
    StationSettings m_settings;
    const std::string m_clientSuffix;
    const int m_endSignals;
    FolderWatch m_watch;
    PresenceProbe m_presence;
    DeliveryQueue m_queue;
    std::unique_ptr<BrokerClient> m_client;
    State m_state = State::Connecting;
    lineoutbox::SenderState m_told;
    bool m_toldOnce = false;
    std::map<std::string, std::string> m_portsPublished; // port level: its last message sent
    int m_retryMs = firstRetryMs;
    long long m_retryAt = 0;
    long long m_connectDeadline = 0;
    long long m_nextPresenceCheck = 0;
    long long m_drainUntil = 0; // 0 while someone is present
    long long m_endDeadline = 0;
    int m_offlineId = -1;
    bool m_offlineAcknowledged = false;
};

} // namespace linesender
