#include "benchlogwatcher.h"

BenchLogWatcher::BenchLogWatcher(const QString &path, const QString &station, QObject *parent)
    : QObject(parent), m_log(path, station)
{
    // A poll rather than a file watcher: an inotify watch follows neither a log replaced by a new
    // file nor one on a network home folder.
    m_poll.setInterval(pollMs);
    connect(&m_poll, &QTimer::timeout, this, &BenchLogWatcher::readNow);
    m_poll.start();
}

void BenchLogWatcher::readNow()
{
    BenchLogFile::Read read;
    do {
        read = m_log.readNew();
        if (read.fromStart || !read.runs.isEmpty())
            emit runsRead(read.runs, read.fromStart);
    } while (read.more);
    if (read.problem != m_problem) {
        m_problem = read.problem;
        emit problemChanged(m_problem);
    }
}
