#pragma once

#include "livesource.h"

#include <QString>

#include <memory>
#include <sys/types.h>

class FeedMailbox;
class FeedWorker;
struct FeedConnection;

// The whole line's results, its stations' presence and its ports' live states, from the MQTT broker
// the station file names, read with the station file's trust rules, its credentials file and CA. The
// broker is followed in a thread of the feed's own from the moment it is made; what it delivers
// reaches the signals in the Qt thread, which never waits for the broker. The broker keeps the
// view's session (QoS 1, a client id fixed for the station and the user), so that results that
// arrive while the view is closed come when it opens. Results are counted once by their run id,
// and kept in <state>/line-results.jsonl so that the view's counts survive a restart: those kept
// come first, as runArrived, each time a feed starts.
class BrokerFeed : public LiveSource
{
    Q_OBJECT
public:
    // The station file that station::stationFilePath() names, the state folder runlog::stateDirectory().
    explicit BrokerFeed(QObject *parent = nullptr);
    BrokerFeed(const QString &stationFile, uid_t administrator, const QString &stateDirectory, QObject *parent = nullptr);
    ~BrokerFeed() override;

    // How many messages were not read since the feed started: not valid UTF-8 or JSON, not the
    // layout the line's programs write, too large, or on no topic of the line.
    int ignoredMessages() const { return m_ignored; }
    // What problemChanged last said.
    QString problem() const { return m_problem; }

private:
    friend class FeedMailbox;
    void takeConnection(const FeedConnection &connection);
    void takeStoreProblem(const QString &problem);
    void tellProblem();

    std::shared_ptr<FeedMailbox> m_mailbox;
    std::shared_ptr<FeedWorker> m_worker;
    QString m_connectionProblem;
    QString m_storeProblem;
    QString m_problem;
    int m_ignored = 0;
};
