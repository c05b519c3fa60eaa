#pragma once

#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>

class FeedMailbox;
class ResultStore;
struct mosquitto_message;
namespace brokerlink {
struct BrokerAccess;
}

// Where the feed's thread reads the broker and keeps the results; taken in the Qt thread, so that
// the thread reads no environment.
struct FeedPlaces
{
    std::string stationFile;
    uid_t administrator = 0; // trusted as the station file's owner besides root
    std::string stateDirectory;
};

// The feed's own thread: reads the results kept on disk, then connects to the broker the station
// file names (read anew before each attempt), subscribes at QoS 1 with a persistent session, reads
// each message strictly and hands what it says to the mailbox; tries again after a quarter of a
// second, then twice as long each time up to 4 seconds, while the broker cannot be reached or
// refuses it.
class FeedWorker : public std::enable_shared_from_this<FeedWorker>
{
public:
    // Starts the thread, which holds the worker for as long as it runs.
    static std::shared_ptr<FeedWorker> start(FeedPlaces places, std::shared_ptr<FeedMailbox> mailbox);

    FeedWorker(FeedPlaces places, std::shared_ptr<FeedMailbox> mailbox);
    // Asks the thread to end, disconnecting cleanly; returns at once.
    void stop();
    // Waits at most ms for the thread to end; whether it has.
    bool waitUntilEnded(int ms);

private:
    void run();
    // Connects, then reads until the connection is lost or the worker is stopped; whether the
    // broker accepted the connection.
    bool follow(const brokerlink::BrokerAccess &access, ResultStore &store, bool firstView);
    void take(const std::string &prefix, const mosquitto_message &message, ResultStore &store);
    // Hands on why the results are not kept on disk, when that changed.
    void tellStore(const ResultStore &store);
    bool stopping();
    // Sleeps ms, or less when stopped meanwhile.
    void pause(int ms);

    FeedPlaces m_places;
    std::shared_ptr<FeedMailbox> m_mailbox;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QString m_storeProblem;
    bool m_stopping = false;
    bool m_ended = false;
};
