#pragma once

#include "linerun.h"
#include "portlive.h"
#include "senderstate.h"

#include <QString>

#include <mutex>

class BrokerFeed;

// How the feed's connection to the broker fares, as its thread sees it.
struct FeedConnection
{
    bool noBroker = false; // the station file is missing or names no broker
    lineoutbox::SenderProblem problem = lineoutbox::SenderProblem::None;
    QString detail;        // why a file was refused
};

// What the feed's thread hands to the Qt thread: each call is queued to the feed and runs there,
// so that the Qt thread never waits for the broker. Once the feed is closed (it is going away),
// nothing more is handed over; the thread may still be ending.
class FeedMailbox
{
public:
    explicit FeedMailbox(BrokerFeed *feed);

    // From the Qt thread, before the feed goes.
    void close();

    void run(const LineRun &run);
    void port(const PortLive &port);
    void station(const QString &station, bool online);
    void connection(const FeedConnection &connection);
    void storeProblem(const QString &problem);
    void ignored();

private:
    template<typename Delivery>
    void post(Delivery delivery);

    std::mutex m_mutex;
    BrokerFeed *m_feed;
};
