#pragma once

#include <QByteArray>
#include <QObject>

class QSocketNotifier;

namespace consolereach {

// One connection to a console's socket, read for one short line: the request to come forward, or
// anything else, which is ignored. Whatever is sent, no more than a line's length is read and the
// connection is not kept beyond a second; then it closes and the object deletes itself.
class RaiseRequest : public QObject
{
    Q_OBJECT
public:
    // connection: accepted and non-blocking; taken over.
    RaiseRequest(int connection, QObject *parent);
    ~RaiseRequest() override;

signals:
    void raiseAsked();

private:
    void readSome();
    void finish();

    int m_connection;
    QSocketNotifier *m_readable;
    QByteArray m_received;
};

} // namespace consolereach
