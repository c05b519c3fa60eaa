#pragma once

#include "linedelivery.h"
#include "station.h"

#include <memory>
#include <optional>
#include <string>

namespace lineoutbox {
class LineFolder;
class Outbox;
class Presence;
} // namespace lineoutbox

namespace runlog {
struct BenchLine;
}

namespace relay {

// A console's part in the line. On every station, the port's live state in the runtime line folder,
// where this PC's line view reads it. On a station whose station file names a broker, besides: each
// run's result put into the outbox on disk before the console says it is logged, the relay's
// presence, and the line's sender started so that it sends what waits, the port's state with it.
class LineReport
{
public:
    // runtimeFolder: where the session's processes meet (see lineoutbox::LineFolder); empty when
    // there is none, and then the results wait in the outbox for a Quellart process that has one.
    // senderEnvironment: what the sender is started with. station: the station file as the relay
    // read it for the run.
    LineReport(station::StationRead station, const std::string &runtimeFolder, char *const senderEnvironment[]);
    ~LineReport();
    LineReport(const LineReport &) = delete;
    LineReport &operator=(const LineReport &) = delete;

    // Whether the station has a broker: the results go to the line only then.
    bool active() const { return m_station.broker.has_value(); }
    // The station file refused, as a sentence for the run's record; empty when it is used or absent.
    const std::string &stationProblem() const { return m_stationProblem; }

    // The port's live state: writing, at this percentage; each whole percent is told once.
    void writing(const std::string &port, double percent);
    // The run's end, its result in the bench log's words, as the port's last state.
    void ended(const std::string &port, const runlog::BenchLine &line);

    // Puts the run's result into the outbox, whole and synced, and has the sender send it. Returns
    // what to tell the window; runIdNote is set to the record's line naming the result's run id.
    protocol::LineDelivery queue(const runlog::BenchLine &line, std::string &recordNote);
    // Puts the result of a run whose console was killed into the outbox, as queue() does, with no
    // window to tell. Returns why it is not there; empty when it is, or the station has no broker.
    std::string queueCut(const runlog::BenchLine &line);
    // Whether the result queued last still waits for the broker.
    bool awaiting() const { return !m_awaitedRunId.empty(); }
    // The delivery of the result queued last, when it has changed since it was last told.
    std::optional<protocol::LineDelivery> changed();

private:
    // Puts the result into the outbox under a new run id; returns why it is not there.
    std::string put(const runlog::BenchLine &line, std::string &runId);
    protocol::LineDelivery delivery() const;
    void startSender() const;

    station::Station m_station;
    std::string m_stationProblem;
    char *const *m_senderEnvironment;
    std::unique_ptr<lineoutbox::Outbox> m_outbox;
    std::unique_ptr<lineoutbox::LineFolder> m_folder;
    std::unique_ptr<lineoutbox::Presence> m_presence;
    std::string m_awaitedRunId;
    protocol::LineDelivery m_told;
    int m_portPercent = -1;
};

} // namespace relay
