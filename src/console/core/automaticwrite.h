#pragma once

#include "serialportdetails.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace ports {
class PortEvents;
}

namespace console {

// "Write each board as it is plugged in": follows the console's port as boards are unplugged and
// plugged, and tells the window, which starts the run, when the next board is there. A board is
// gone when its port is removed; the next is there when a port comes back under the same name, at
// the same USB location, as a device of the first board's kind: the same USB vendor and product, and
// the same serial number where the first board had one. The first board is the one on the port when
// listening starts, or, with the port absent then, the first that comes under its name, wherever it
// is plugged in. A device of another kind is not written: the status line says what came, and the
// user decides. It also words the status line that says what it waits for.
class AutomaticWrite : public QObject
{
    Q_OBJECT
public:
    // The console starts with its first run going.
    explicit AutomaticWrite(const QString &port, QObject *parent = nullptr);

    // Follows these from now on, and learns where the port is plugged in from the ports present.
    void listenTo(ports::PortEvents *events);
    bool isListening() const { return !m_events.isNull(); }

    void setOn(bool on);

    void runStarted();
    void runEnded();
    // The next board is not written by itself until the next run starts: says why in the meantime.
    void hold(const QString &why);

    // What it waits for, as a line for the window; empty when off, or while a run goes on.
    QString status() const;

signals:
    // On, no run going: a board has been plugged in where the last one was.
    void boardPlugged();
    // The port went away while a run went on.
    void boardUnpluggedDuringRun();
    void statusChanged();

private:
    void portAdded(const ports::SerialPortDetails &port);
    void portRemoved(const ports::SerialPortDetails &port);
    bool isThePort(const QString &name) const;
    QString usbLocation() const;
    // "USB 1-1.2 (/dev/ttyUSB0)", or the name alone for a port not on USB.
    static QString place(const QString &name, const QString &usbLocation);

    const QString m_port;
    QString m_deviceName; // the port after following links, as the events name it
    std::optional<ports::SerialPortDetails> m_firstBoard; // unknown while the port has not been seen
    QString m_otherKind; // what stands on the port now, when it is not of the first board's kind
    QPointer<ports::PortEvents> m_events;
    bool m_on = false;
    bool m_running = true;
    bool m_present = true;
    bool m_boardWaiting = false; // plugged in while a run still went on
    bool m_unpluggedDuringRun = false;
    QString m_held;
    QString m_elsewhere; // the last port that came while waiting, at another place
};

} // namespace console
