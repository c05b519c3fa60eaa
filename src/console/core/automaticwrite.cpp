#include "automaticwrite.h"

#include "consolecaptions.h"
#include "portevents.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace console {

namespace {

// The same kind of board: the same USB chip, and the same serial number where the first board had
// one. Boards whose adapter has no serial number differ only in where they are plugged in.
bool sameKind(const ports::SerialPortDetails &first, const ports::SerialPortDetails &next)
{
    return next.usbVidPid == first.usbVidPid && (first.serialNumber.isEmpty() || next.serialNumber == first.serialNumber);
}

// "USB 10c4:ea60, serial A1B2", as the status line names a device's kind.
QString kindOf(const ports::SerialPortDetails &port)
{
    if (port.usbVidPid.isEmpty())
        return QCoreApplication::translate("AutomaticWrite", "a device not on USB");
    if (port.serialNumber.isEmpty())
        return QCoreApplication::translate("AutomaticWrite", "USB %1").arg(port.usbVidPid);
    return QCoreApplication::translate("AutomaticWrite", "USB %1, serial %2").arg(port.usbVidPid, port.serialNumber);
}

} // namespace

AutomaticWrite::AutomaticWrite(const QString &port, QObject *parent)
    : QObject(parent)
    , m_port(port)
    , m_deviceName(port)
{
}

void AutomaticWrite::listenTo(ports::PortEvents *events)
{
    if (m_events)
        m_events->disconnect(this);
    m_events = events;
    // The tool names the port as the user gave it, maybe as a link such as /dev/serial/by-id/...;
    // the events name the device node.
    const QString canonical = QFileInfo(m_port).canonicalFilePath();
    if (!canonical.isEmpty())
        m_deviceName = canonical;
    m_present = false;
    for (const ports::SerialPortDetails &port : events->present()) {
        if (isThePort(port.name)) {
            m_present = true;
            m_firstBoard = port;
        }
    }
    connect(events, &ports::PortEvents::added, this, &AutomaticWrite::portAdded);
    connect(events, &ports::PortEvents::removed, this, &AutomaticWrite::portRemoved);
    emit statusChanged();
}

void AutomaticWrite::setOn(bool on)
{
    m_on = on;
    m_boardWaiting = false;
    emit statusChanged();
}

void AutomaticWrite::runStarted()
{
    m_running = true;
    m_unpluggedDuringRun = false;
    m_held.clear();
    m_elsewhere.clear();
    // The user chose to write what stands on the port.
    m_otherKind.clear();
    emit statusChanged();
}

void AutomaticWrite::runEnded()
{
    m_running = false;
    emit statusChanged();
    if (m_boardWaiting && m_on && m_present) {
        m_boardWaiting = false;
        emit boardPlugged();
    }
}

void AutomaticWrite::hold(const QString &why)
{
    m_held = why;
    emit statusChanged();
}

QString AutomaticWrite::status() const
{
    if (!m_on || m_running)
        return {};
    if (!m_held.isEmpty())
        return m_held;
    const QString here = place(m_port, usbLocation());
    if (!m_otherKind.isEmpty()) {
        return QCoreApplication::translate("AutomaticWrite",
                                           "Not written: %1 holds %2, where the first board was %3. Unplug it, "
                                           "or write it with %4.")
            .arg(here, m_otherKind, kindOf(*m_firstBoard), writeAgainCaption());
    }
    if (m_present) {
        return QCoreApplication::translate("AutomaticWrite",
                                           "Waiting for this board to be unplugged from %1, then for the next one\u2026")
            .arg(here);
    }
    if (!m_elsewhere.isEmpty()) {
        return QCoreApplication::translate("AutomaticWrite", "Waiting for a board on %1\u2026 (%2 is another port)")
            .arg(here, m_elsewhere);
    }
    return QCoreApplication::translate("AutomaticWrite", "Waiting for a board on %1\u2026").arg(here);
}

void AutomaticWrite::portAdded(const ports::SerialPortDetails &port)
{
    if (m_present)
        return;
    // Where the location is known, it decides: a board in another socket that happens to take the
    // same name is another bench place, and one in this socket under another name is not the port
    // this console's command writes.
    if (!isThePort(port.name) || (m_firstBoard && port.usbLocation != m_firstBoard->usbLocation)) {
        m_elsewhere = place(port.name, port.usbLocation);
        emit statusChanged();
        return;
    }
    m_present = true;
    m_elsewhere.clear();
    if (!m_firstBoard)
        m_firstBoard = port;
    // Another device in the board's socket, such as an adapter for something else, is shown, and the
    // user decides.
    if (!sameKind(*m_firstBoard, port))
        m_otherKind = kindOf(port);
    emit statusChanged();
    if (!m_otherKind.isEmpty())
        return;
    if (!m_on)
        return;
    if (m_running)
        m_boardWaiting = true;
    else
        emit boardPlugged();
}

void AutomaticWrite::portRemoved(const ports::SerialPortDetails &port)
{
    if (!isThePort(port.name))
        return;
    m_present = false;
    m_boardWaiting = false;
    m_otherKind.clear();
    if (m_running && !m_unpluggedDuringRun) {
        m_unpluggedDuringRun = true;
        emit boardUnpluggedDuringRun();
    }
    emit statusChanged();
}

bool AutomaticWrite::isThePort(const QString &name) const
{
    return name == m_port || name == m_deviceName;
}

QString AutomaticWrite::usbLocation() const
{
    return m_firstBoard ? m_firstBoard->usbLocation : QString();
}

QString AutomaticWrite::place(const QString &name, const QString &usbLocation)
{
    return usbLocation.isEmpty() ? name
                                 : QCoreApplication::translate("AutomaticWrite", "USB %1 (%2)").arg(usbLocation, name);
}

} // namespace console
