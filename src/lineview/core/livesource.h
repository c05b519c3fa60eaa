#pragma once

#include "linerun.h"
#include "portlive.h"

#include <QObject>

// What feeds the line view while it is open: runs as they end and ports as they change. The view
// shows whatever a source says; a source never changes anything on a bench.
class LiveSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void runArrived(const LineRun &run);
    void portChanged(const PortLive &port);
    // A station's presence on the line: online while a Quellart process runs there.
    void stationChanged(const QString &station, bool online);
    // Why the source cannot give what it should (the broker unreachable, the station file refused),
    // in words for the user; empty once it can again.
    void problemChanged(const QString &problem);
};
