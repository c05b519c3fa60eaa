/*
 * Turns what a background thread learns about the line into this object's signals and into one
 * problem text. The mailbox is made first and handed to the worker, whose reports come back as
 * queued calls, so the fields here are touched in the feed's own thread and need no lock.
 * Connection trouble and storage trouble are held apart, since each comes and goes by itself, and
 * are merged whenever either one is reported. On the way out the mailbox is closed before the
 * worker is told to stop.
 */
#include "brokerfeed.h"

#include "benchlog.h"
#include "feedmailbox.h"
#include "feedworker.h"
#include "station.h"

namespace {

// How long the feed, as it goes, waits for its thread to disconnect cleanly: one of its steps.
constexpr int endingWaitMs = 500;

} // namespace

BrokerFeed::BrokerFeed(QObject *parent)
    : BrokerFeed(QString::fromStdString(station::stationFilePath()), station::trustedAdministrator(),
                 QString::fromStdString(runlog::stateDirectory()), parent)
{
}

BrokerFeed::BrokerFeed(const QString &stationFile, uid_t administrator, const QString &stateDirectory, QObject *parent)
    : LiveSource(parent)
    , m_mailbox(std::make_shared<FeedMailbox>(this))
{
    FeedPlaces places;
    places.stationFile = stationFile.toStdString();
    places.administrator = administrator;
    places.stateDirectory = stateDirectory.toStdString();
    // Comes last: the thread may post as soon as it starts. Its calls are queued, so they run only
    // once control is back in the event loop, which lets the owner connect to the signals first.
    m_worker = FeedWorker::start(std::move(places), m_mailbox);
}

BrokerFeed::~BrokerFeed()
{
    // Waits for a post in progress, then cuts the link, so the thread can no longer reach an
    // object that is being destroyed.
    m_mailbox->close();
    m_worker->stop();
    // So that the broker sees the view leave rather than lose its connection; a thread still in a
    // connection attempt ends on its own.
    m_worker->waitUntilEnded(endingWaitMs);
}

void BrokerFeed::takeConnection(const FeedConnection &connection)
{
    using lineoutbox::SenderProblem;
    QString problem;
    // Settled before the problem code is looked at: with no broker named, that code has nothing to
    // tell. A default FeedConnection falls through to None and so clears the earlier text.
    if (connection.noBroker) {
        problem = tr("The station file names no broker: the line's results cannot be shown.");
    } else {
        switch (connection.problem) {
        case SenderProblem::None:
        case SenderProblem::Connecting:
            break;
        case SenderProblem::Unreachable:
            problem = tr("The line's broker cannot be reached.");
            break;
        case SenderProblem::CredentialsRefused:
            problem = tr("The line's broker refused the station's credentials.");
            break;
        case SenderProblem::CertificateRefused:
            problem = tr("The line's broker's certificate is not signed by the station's CA.");
            break;
        case SenderProblem::CredentialsUnusable:
            problem = tr("The station's credentials file cannot be used: %1").arg(connection.detail);
            break;
        case SenderProblem::StationRefused:
            problem = tr("The station file is refused: %1").arg(connection.detail);
            break;
        }
    }
    m_connectionProblem = problem;
    tellProblem();
}

void BrokerFeed::takeStoreProblem(const QString &problem)
{
    // An empty text means the store has nothing to report, and it clears the stored one without
    // the introductory words.
    m_storeProblem = problem.isEmpty() ? QString() : tr("The line's results are not kept on this PC: %1").arg(problem);
    tellProblem();
}

void BrokerFeed::tellProblem()
{
    QStringList parts;
    for (const QString &part : {m_connectionProblem, m_storeProblem})
        if (!part.isEmpty())
            parts.append(part);
    const QString problem = parts.join(QLatin1Char('\n'));
    // The worker reports after each failed attempt, so an unreachable broker gives the same text
    // again and again; it is told once.
    if (problem == m_problem)
        return;
    // Stored before the signal, so that a slot calling problem() reads the new text.
    m_problem = problem;
    emit problemChanged(m_problem);
}
