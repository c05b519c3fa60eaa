#pragma once

#include "linedelivery.h"
#include "runfacts.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>

class QSocketNotifier;

namespace console {

// The window's side of the relay that owns the tool: what the tool wrote and how it ended, as the
// relay tells it, and the requests the window can make: to stop the tool, and once it has ended to run
// it again.
class RelayConnection : public QObject
{
    Q_OBJECT
public:
    // Takes over the socket descriptor.
    explicit RelayConnection(int socket, QObject *parent = nullptr);
    ~RelayConnection() override;

    void stopTool();
    // Stops the tool because its output shows an image larger than the chip's flash.
    void stopOversizeWrite();
    // Once a run has ended: the same run again, reported from its start as the first was. False when
    // the relay is gone and nothing runs.
    bool runAgain();
    // As runAgain(), for the board whose barcode gave this value, on a station that numbers its
    // boards from a scanner.
    bool runAgainScanned(const QString &value);
    // A line for the run's record, cut to what the relay takes.
    void noteInRecord(const QString &line);
    // While the tool runs: its board was unplugged, so that the run counts as failed in the bench log.
    void tellUnplugged();
    // Once a run has ended: the same program with these arguments, reported as runAgain() is.
    bool runWithArguments(const QStringList &arguments);

signals:
    void recordPath(const QString &path);
    // The SHA-256 of the firmware as the relay read it before the tool started.
    void firmwareRead(const QString &sha256);
    // The run is not recorded, or its record was cut short.
    void notRecorded(const QString &why);
    // The run that ended has no line in the bench log.
    void notLogged(const QString &why);
    // Whether the run's result has reached the line's broker, after the run's end and on each change.
    void toLine(const relay::protocol::LineDelivery &delivery);
    void output(const QByteArray &bytes);
    void leftOut(qint64 bytes);
    void notStarted(const QString &reason);
    void ended(const relay::protocol::RunEnd &end);
    // The relay went away without saying how the tool ended.
    void lost();
    // The relay went away after telling how the last run ended: no further run can start.
    void gone();

private:
    void send(char request);
    // A request the relay must have: false where it is gone.
    bool sendWhole(const QByteArray &request);
    void readMessages();
    void handle(char kind, const QByteArray &payload);

    int m_socket;
    QSocketNotifier *m_notifier;
    QByteArray m_received;
    bool m_told = false;
};

} // namespace console
