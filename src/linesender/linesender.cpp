/*
 * Runs the station's link to the broker around a single poll over the end signals, the folder
 * watch and the broker socket. A turn takes in folder changes, steps the connection, sends waiting
 * results and then checks the deadlines, all against one reading of the clock. m_state decides
 * which steps act: results and port states go out only while Connected, and Ending waits for the
 * offline message's acknowledgement or a deadline. A result goes from outbox file to queued name
 * to message id, and its file is removed on acknowledgement, so a lost connection means sending
 * again.
 */
#include "linesender.h"

#include "linefolder.h"
#include "monotonicms.h"
#include "outbox.h"
#include "portstate.h"
#include "statusmessage.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace linesender {

namespace {

// While connected, how long a poll waits at most: TLS may hold a read record that the socket no
// longer shows.
constexpr int connectedPollMs = 250;

using lineoutbox::SenderProblem;

} // namespace

// The watch is set up here, before connected() first lists the outbox: a result that arrives
// before the listing is found by it, a later one by its event.
LineSender::LineSender(const lineoutbox::LineFolder &folder, lineoutbox::Outbox &outbox, StationSettings settings,
                       const std::string &clientSuffix, int endSignals)
    : m_folder(folder)
    , m_outbox(outbox)
    , m_settings(std::move(settings))
    , m_clientSuffix(clientSuffix)
    , m_endSignals(endSignals)
    , m_watch(outbox.descriptor(), folder.portsDescriptor())
    , m_presence(folder)
{
}

int LineSender::run()
{
    tell(false, SenderProblem::Connecting);
    long long now = runlog::monotonicMs();
    m_nextPresenceCheck = now + presenceCheckMs;
    startConnecting(now);
    while (!ended(now)) {
        // poll skips an entry whose descriptor is negative, which covers both a watch that could
        // not be set up and a missing socket.
        pollfd watched[3] = {{m_endSignals, POLLIN, 0}, {m_watch.descriptor(), POLLIN, 0}, {-1, 0, 0}};
        if (m_client && m_client->socket() >= 0)
            watched[2] = {m_client->socket(), short(POLLIN | (m_client->wantsToWrite() ? POLLOUT : 0)), 0};
        if (poll(watched, 3, waitMs(now)) < 0 && errno != EINTR)
            return 1;
        now = runlog::monotonicMs();
        if (watched[0].revents) {
            // Left unread, the signal would keep the descriptor readable and each poll would
            // return at once. A further signal does not push m_endDeadline back.
            signalfd_siginfo signal;
            (void)!::read(m_endSignals, &signal, sizeof signal);
            if (m_state != State::Ending)
                beginEnding(now);
        }
        if (watched[1].revents)
            takeChanges();
        // Not tied to the socket's revents, or data that TLS already holds would go unseen.
        if (m_client)
            stepConnection(now);
        sendWaiting();
        if (m_state == State::Connecting && now >= m_connectDeadline)
            connectionFailed(now);
        if (m_state == State::Retrying && now >= m_retryAt)
            startConnecting(now);
        if (m_state != State::Ending && now >= m_nextPresenceCheck)
            lookAtPresence(now);
    }
    if (m_client && m_client->connected())
        m_client->disconnect();
    m_client.reset();
    tell(false, SenderProblem::None);
    return 0;
}

void LineSender::stepConnection(long long now)
{
    const bool alive = m_client->step();
    // What the broker acknowledged before the connection was lost is removed all the same.
    takeAcknowledged();
    if (alive && m_state == State::Connecting && m_client->connected()) {
        connected();
    } else if (!alive && m_state == State::Ending) {
        // No new attempt is made while ending: with the id back at -1, ended() is true at the next
        // check.
        m_client.reset();
        m_offlineId = -1;
    } else if (!alive) {
        connectionFailed(now);
    }
}

bool LineSender::ended(long long now) const
{
    if (m_state != State::Ending)
        return false;
    // A negative id means there is no offline message to wait for.
    return m_offlineId < 0 || m_offlineAcknowledged || now >= m_endDeadline;
}

int LineSender::waitMs(long long now) const
{
    // Takes the nearest deadline that matters in this state: when Retrying with the presence check
    // due in 900 ms and the retry in 250, the wait is 250. A deadline already past gives 0, so
    // poll returns at once.
    long long until = m_state == State::Ending ? m_endDeadline : m_nextPresenceCheck;
    if (m_state == State::Connecting)
        until = std::min(until, m_connectDeadline);
    if (m_state == State::Retrying)
        until = std::min(until, m_retryAt);
    if (m_state == State::Connected)
        until = std::min(until, now + connectedPollMs);
    return int(std::clamp(until - now, 0LL, 60000LL));
}

void LineSender::startConnecting(long long now)
{
    // The client holds the settings it was made with: it goes before they are replaced.
    m_client.reset();
    StationSettings settings = readStationSettings(m_clientSuffix);
    // Without a client beginEnding() leaves m_offlineId at -1, so run() ends at its next check.
    if (settings.outcome == StationSettings::Outcome::NoBroker) {
        beginEnding(now);
        return;
    }
    // The broker was not tried, so m_retryMs is not doubled; the settings are read again after the
    // longest wait, 4000 ms.
    if (settings.outcome == StationSettings::Outcome::Refused) {
        m_state = State::Retrying;
        m_retryAt = now + lastRetryMs;
        tell(false, settings.problem);
        return;
    }
    m_settings = std::move(settings);
    m_client = std::make_unique<BrokerClient>(m_settings.broker);
    m_state = State::Connecting;
    m_connectDeadline = now + connectMs;
    if (!m_client->connect())
        connectionFailed(now);
}

void LineSender::connectionFailed(long long now)
{
    // Asked before the reset below, as the reason goes with the client.
    const SenderProblem problem = m_client ? m_client->failure() : SenderProblem::Unreachable;
    // What was published and not acknowledged is published again on the next connection.
    m_client.reset();
    m_state = State::Retrying;
    // Failures in a row wait 250, 500, 1000, 2000 and 4000 ms, then 4000 each time, until
    // connected() goes back to 250.
    m_retryAt = now + m_retryMs;
    m_retryMs = std::min(m_retryMs * 2, lastRetryMs);
    tell(false, problem);
}

void LineSender::connected()
{
    // Set before the ports are published, since publishPort() does nothing in another state.
    m_state = State::Connected;
    m_retryMs = firstRetryMs;
    tell(true, SenderProblem::None);
    m_client->publish(topic("status"), onlineMessage(m_settings.station.name), true);
    // Forgotten so that each port's state goes out on the new connection even when it has not
    // changed.
    m_portsPublished.clear();
    for (const auto &[level, message] : lineoutbox::readPortStates(m_folder))
        publishPort(level, message);
    // Results in flight on the last connection still have their files, so this listing makes them
    // wait again.
    m_queue.restart(m_outbox.list());
}

void LineSender::beginEnding(long long now)
{
    m_state = State::Ending;
    m_endDeadline = now + endMs;
    if (m_client && m_client->connected())
        m_offlineId = m_client->publish(topic("status"), offlineMessage(), true);
}

void LineSender::lookAtPresence(long long now)
{
    m_nextPresenceCheck = now + presenceCheckMs;
    if (!m_presence.nobodyPresent()) {
        m_drainUntil = 0;
        return;
    }
    // The drain time runs from the first look that found nobody; anyone present at a later look
    // sets it back to 0.
    if (m_drainUntil == 0)
        m_drainUntil = now + drainMs;
    // Files stay until acknowledged, so an empty outbox also means that no result is still in
    // flight.
    const bool sent = m_outbox.list().empty();
    // The presence lock stays held from here to the end, so that no process shows itself present
    // to a sender that is ending; one that came meanwhile keeps the sender.
    if ((sent || now >= m_drainUntil) && m_presence.holdForEnd())
        beginEnding(now);
}

void LineSender::takeChanges()
{
    const FolderChanges changes = m_watch.read();
    // The dropped names are unknown, so both folders are read whole. add() passes over names
    // already waiting or in flight, and publishPort() over unchanged messages, so nothing goes out
    // twice.
    if (changes.overflowed) {
        for (const std::string &name : m_outbox.list())
            m_queue.add(name);
        for (const auto &[level, message] : lineoutbox::readPortStates(m_folder))
            publishPort(level, message);
        return;
    }
    for (const std::string &name : changes.results) {
        if (lineoutbox::Outbox::isResultName(name))
            m_queue.add(name);
    }
    for (const std::string &level : changes.ports) {
        if (const auto message = lineoutbox::readPortState(m_folder, level))
            publishPort(level, *message);
    }
}

void LineSender::publishPort(const std::string &level, const std::string &message)
{
    if (m_state != State::Connected)
        return;
    auto &published = m_portsPublished[level];
    if (published == message)
        return;
    // Noted only once queued, so that a message that could not be queued is not taken for sent.
    if (m_client->publish(topic("ports/" + level), message, true) >= 0)
        published = message;
}

std::string LineSender::topic(std::string_view leaf) const
{
    // The broker is dereferenced unchecked: callers get here only with a connected client, and
    // startConnecting() makes none when the outcome is NoBroker.
    return station::stationTopic(*m_settings.station.broker, m_settings.station, leaf);
}

void LineSender::takeAcknowledged()
{
    for (const int id : m_client->takeAcknowledged()) {
        if (id == m_offlineId)
            m_offlineAcknowledged = true;
        // The removal is final, so it waits for the broker's acknowledgement; until then the file
        // is what a new connection sends from.
        if (const auto name = m_queue.acknowledged(id))
            m_outbox.remove(*name);
    }
}

void LineSender::sendWaiting()
{
    if (m_state != State::Connected)
        return;
    const std::string runs = topic("runs");
    // With 1000 results unacknowledged, sending pauses; stepConnection() takes acknowledgements
    // just before this runs, so the room they make is used on the same turn.
    while (m_queue.inFlight() < resultsInFlight) {
        const auto name = m_queue.next();
        if (!name)
            return;
        const auto message = m_outbox.read(*name);
        if (!message) {
            m_queue.drop(*name);
            continue;
        }
        const int id = m_client->publish(runs, *message, false);
        // The name is still waiting, so next() gives it again on a later turn.
        if (id < 0)
            return;
        m_queue.published(id, *name);
    }
}

void LineSender::tell(bool isConnected, SenderProblem problem)
{
    // Keeps since at the moment of the change: ten Unreachable failures in a row leave the time of
    // the first. m_toldOnce lets the first call through whatever m_told starts with.
    if (m_toldOnce && m_told.connected == isConnected && m_told.problem == problem)
        return;
    m_told = {isConnected, static_cast<long long>(time(nullptr)), problem};
    m_toldOnce = true;
    lineoutbox::writeSenderState(m_folder, m_told);
}

} // namespace linesender
