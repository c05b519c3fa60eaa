/*
 * Reports a console's runs to the line by two paths. Port states go straight into the runtime line
 * folder, with or without a broker. Results go into the outbox under a new run id, and a sender is
 * started to deliver them; from then on the delivery is followed by polling, by whether the outbox
 * still holds that id and by what the sender last wrote of its state. The id awaited and the
 * delivery last told link queue(), ended() and changed().
 */
#include "linereport.h"

#include "benchlog.h"
#include "childstart.h"
#include "linefolder.h"
#include "outbox.h"
#include "portstate.h"
#include "presence.h"
#include "resultmessage.h"
#include "runid.h"
#include "senderstart.h"
#include "senderstate.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unistd.h>

namespace relay {

LineReport::LineReport(station::StationRead read, const std::string &runtimeFolder, char *const senderEnvironment[])
    : m_senderEnvironment(senderEnvironment)
{
    if (read.state == station::StationRead::State::Refused)
        m_stationProblem = "The station file is not used: " + read.problem;
    // The port's live state is for this PC's line view as much as for the broker.
    if (!runtimeFolder.empty())
        m_folder = std::make_unique<lineoutbox::LineFolder>(runtimeFolder);
    // Returning here leaves active() false and m_outbox null. queue() uses the outbox without a
    // test, so it may be called only while active() is true; queueCut() tests for itself.
    if (read.state != station::StationRead::State::Read || !read.station.broker)
        return;
    m_station = std::move(read.station);
    m_outbox = std::make_unique<lineoutbox::Outbox>(lineoutbox::outboxPath(runlog::stateDirectory()));
    // Made from the folder, so after it; declared after it too, and so destroyed before it.
    if (m_folder && m_folder->descriptor() >= 0)
        m_presence = std::make_unique<lineoutbox::Presence>(*m_folder);
    // What earlier runs left waiting goes as soon as this console starts, not at its first result.
    startSender();
}

// Defined here because the header only declares the types its unique_ptr members delete.
LineReport::~LineReport() = default;

void LineReport::startSender() const
{
    if (active() && m_folder && m_folder->descriptor() >= 0)
        if (const std::string folder = thisProgramsFolder(); !folder.empty())
            lineoutbox::startSender(folder, m_folder->runtimeFolder(), m_senderEnvironment);
}

void LineReport::writing(const std::string &port, double percent)
{
    if (!m_folder || m_folder->descriptor() < 0)
        return;
    // Rounded down, so 99.7 is told as 99 and 100 only once it is reached. The -1 held before a
    // run differs from every clamped value, so 0 is written too.
    const int whole = int(std::floor(std::clamp(percent, 0.0, 100.0)));
    if (whole == m_portPercent)
        return;
    m_portPercent = whole;
    lineoutbox::PortState state;
    state.phase = lineoutbox::PortState::Phase::Writing;
    state.percent = whole;
    lineoutbox::writePortState(*m_folder, port, state);
}

void LineReport::ended(const std::string &port, const runlog::BenchLine &line)
{
    // Lets the next run's first percentage through, even where it equals this run's last.
    m_portPercent = -1;
    if (!m_folder || m_folder->descriptor() < 0)
        return;
    lineoutbox::PortState state;
    state.phase = lineoutbox::PortState::Phase::Done;
    state.result = line.result;
    // Set by queue(), which must come before this call for the state to carry this run's id.
    state.runId = m_awaitedRunId;
    lineoutbox::writePortState(*m_folder, port, state);
}

std::string LineReport::put(const runlog::BenchLine &line, std::string &runId)
{
    if (m_outbox->descriptor() < 0)
        return m_outbox->problem();
    runId = lineoutbox::newRunId();
    if (runId.empty())
        return "the system gives no random numbers for the run's id";
    return m_outbox->put(runId, lineoutbox::resultMessage(line, m_station.name, runId)).problem;
}

protocol::LineDelivery LineReport::queue(const runlog::BenchLine &line, std::string &recordNote)
{
    std::string runId;
    if (const std::string problem = put(line, runId); !problem.empty()) {
        // An earlier run's id is dropped as well: changed() would otherwise report that run's
        // delivery as this one's.
        m_awaitedRunId.clear();
        protocol::LineDelivery notQueued;
        notQueued.state = protocol::LineDelivery::State::NotQueued;
        notQueued.why = problem;
        notQueued.outboxBytes = m_outbox->descriptor() < 0 ? 0 : (long long)m_outbox->bytes();
        recordNote = "The result is not sent to the line: " + problem;
        m_told = notQueued;
        return notQueued;
    }
    // Only the newest result is followed; one still waiting under an earlier id stays in the
    // outbox.
    m_awaitedRunId = runId;
    recordNote = "The result waits for the line's broker as run " + runId + ".";
    startSender();
    m_told = delivery();
    return m_told;
}

// Leaves the awaited id and the delivery last told alone, so logging a cut run does not disturb
// the following of this console's own result.
std::string LineReport::queueCut(const runlog::BenchLine &line)
{
    if (!active())
        return {};
    std::string runId;
    std::string problem = put(line, runId);
    if (problem.empty())
        startSender();
    return problem;
}

std::optional<protocol::LineDelivery> LineReport::changed()
{
    if (m_awaitedRunId.empty())
        return std::nullopt;
    const protocol::LineDelivery now = delivery();
    // Cleared before the comparison, so that waiting ends even where queue() had already told the
    // result as sent.
    if (now.state == protocol::LineDelivery::State::Sent)
        m_awaitedRunId.clear();
    if (now == m_told)
        return std::nullopt;
    m_told = now;
    return now;
}

protocol::LineDelivery LineReport::delivery() const
{
    protocol::LineDelivery delivery;
    delivery.outboxBytes = (long long)m_outbox->bytes();
    // An id gone from the outbox counts as sent, whatever the sender's state says.
    if (!m_outbox->holds(m_awaitedRunId)) {
        delivery.state = protocol::LineDelivery::State::Sent;
        return delivery;
    }
    delivery.state = protocol::LineDelivery::State::Waiting;
    delivery.problem = "connecting";
    if (m_folder && m_folder->descriptor() >= 0) {
        const std::optional<lineoutbox::SenderState> sender = lineoutbox::readSenderState(*m_folder);
        // A connected sender outranks a problem still noted in its state; "connecting" stays where
        // neither is known.
        if (sender && sender->connected) {
            delivery.problem = "sending";
        } else if (sender && sender->problem != lineoutbox::SenderProblem::None) {
            delivery.problem = std::string(lineoutbox::problemWord(sender->problem));
            delivery.since = sender->since;
        }
    }
    return delivery;
}

} // namespace relay
