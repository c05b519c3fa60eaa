#pragma once

#include "benchlogfile.h"

#include <QObject>
#include <QTimer>

// Reads the bench log once a second for what the consoles appended: the appended lines only, the
// whole log again only when it was replaced.
class BenchLogWatcher : public QObject
{
    Q_OBJECT
public:
    BenchLogWatcher(const QString &path, const QString &station, QObject *parent = nullptr);
    // Reads what is new now, in pieces, each told as it is read; the timer does the same every second.
    void readNow();

    static constexpr int pollMs = 1000;

signals:
    void runsRead(const QList<LineRun> &runs, bool fromStart);
    void problemChanged(const QString &problem);

private:
    BenchLogFile m_log;
    QTimer m_poll;
    QString m_problem;
};
