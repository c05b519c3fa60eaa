#include "automaticwrite.h"

#include "portevents.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace console {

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
            m_usbLocation = port.usbLocation;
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
    const QString here = place(m_port, m_usbLocation);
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
    if (!isThePort(port.name) || (!m_usbLocation.isEmpty() && port.usbLocation != m_usbLocation)) {
        m_elsewhere = place(port.name, port.usbLocation);
        emit statusChanged();
        return;
    }
    m_present = true;
    m_elsewhere.clear();
    emit statusChanged();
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

QString AutomaticWrite::place(const QString &name, const QString &usbLocation)
{
    return usbLocation.isEmpty() ? name
                                 : QCoreApplication::translate("AutomaticWrite", "USB %1 (%2)").arg(usbLocation, name);
}

} // namespace console
