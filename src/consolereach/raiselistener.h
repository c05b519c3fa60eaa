#pragma once

#include "consolesocketfolder.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>
#include <sys/types.h>

class QSocketNotifier;

namespace consolereach {

// A console window's socket in the runtime line folder (ConsoleSocketFolder), listened on while
// this object lives, so that the console of a port can be brought forward from elsewhere. The
// newest console of a port takes the name over; an older one keeps running, only no longer
// reachable. Only a socket of ours is ever replaced: a link or any other file at the name is left
// as it is, and the console does not listen. The name is removed at the end only while it is still
// the one this console made.
class RaiseListener : public QObject
{
    Q_OBJECT
public:
    // runtimeFolder: an absolute path; with none, or a port that gives no name, it does not listen.
    RaiseListener(const QString &runtimeFolder, const QString &port, QObject *parent = nullptr);
    ~RaiseListener() override;

    bool isListening() const { return m_socket >= 0; }
    // Why it does not listen; empty when it does, or when the port has no name to listen under.
    QString problem() const { return m_problem; }

signals:
    // A request to come forward has arrived.
    void raiseAsked();

private:
    bool listen(const QByteArray &name);
    void takeConnections();

    std::unique_ptr<ConsoleSocketFolder> m_folder;
    QByteArray m_name;
    int m_socket = -1;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    QSocketNotifier *m_incoming = nullptr;
    QString m_problem;
};

} // namespace consolereach
