/*
 * Carries calls from the worker's thread to the feed's, as closures that hold copies of their
 * arguments. One mutex guards the feed pointer, which close() sets to null; from then on a post
 * does nothing.
 */
#include "feedmailbox.h"

#include "brokerfeed.h"

FeedMailbox::FeedMailbox(BrokerFeed *feed)
    : m_feed(feed)
{
}

void FeedMailbox::close()
{
    // The same lock as in post(): when close() returns, no post is halfway through using the
    // pointer.
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_feed = nullptr;
}

template<typename Delivery>
void FeedMailbox::post(Delivery delivery)
{
    // Posted while the feed is known to live: Qt drops what is still queued for it when it goes.
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_feed)
        QMetaObject::invokeMethod(m_feed, [feed = m_feed, delivery] { delivery(*feed); }, Qt::QueuedConnection);
}

void FeedMailbox::run(const LineRun &run)
{
    post([run](BrokerFeed &feed) { emit feed.runArrived(run); });
}

void FeedMailbox::port(const PortLive &port)
{
    post([port](BrokerFeed &feed) { emit feed.portChanged(port); });
}

void FeedMailbox::station(const QString &station, bool online)
{
    post([station, online](BrokerFeed &feed) { emit feed.stationChanged(station, online); });
}

void FeedMailbox::connection(const FeedConnection &connection)
{
    post([connection](BrokerFeed &feed) { feed.takeConnection(connection); });
}

void FeedMailbox::storeProblem(const QString &problem)
{
    post([problem](BrokerFeed &feed) { feed.takeStoreProblem(problem); });
}

void FeedMailbox::ignored()
{
    // The count is raised in the feed's thread, so a plain int is enough.
    post([](BrokerFeed &feed) { ++feed.m_ignored; });
}
