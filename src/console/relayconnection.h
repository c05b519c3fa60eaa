#pragma once

#include "diagnosis.h"

#include <QByteArray>
#include <QObject>

class QSocketNotifier;

namespace console {

// The window's side of the relay that owns the tool: what the tool wrote and how it ended, as the
// relay tells it, and the one request the window can make, to stop the tool.
class RelayConnection : public QObject
{
    Q_OBJECT
public:
    // Takes over the socket descriptor.
    explicit RelayConnection(int socket, QObject *parent = nullptr);
    ~RelayConnection() override;

    void stopTool();

signals:
    void recordPath(const QString &path);
    void output(const QByteArray &bytes);
    void leftOut(qint64 bytes);
    void notStarted(const QString &reason);
    void ended(const console::ToolEnd &end);
    // The relay went away without saying how the tool ended.
    void lost();

private:
    void readMessages();
    void handle(char kind, const QByteArray &payload);

    int m_socket;
    QSocketNotifier *m_notifier;
    QByteArray m_received;
    bool m_told = false;
};

} // namespace console
