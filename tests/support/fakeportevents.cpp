/*
 * Keeps a list of ports in memory and signals each change to it, and also offers a check for
 * device event sockets and a ready-made adapter description.
 */
#include "fakeportevents.h"

#include <linux/netlink.h>
#include <sys/socket.h>

void FakePortEvents::plug(const ports::SerialPortDetails &port)
{
    // The list changes before the signal, so a slot that calls present() already sees the port.
    m_present << port;
    emit added(port);
}

void FakePortEvents::unplug(const QString &name)
{
    for (qsizetype i = 0; i < m_present.size(); ++i) {
        if (m_present.at(i).name != name)
            continue;
        ports::SerialPortDetails gone;
        gone.name = name;
        // takeAt removes the port before the signal goes out. A name not in the list signals
        // nothing.
        gone.usbLocation = m_present.takeAt(i).usbLocation;
        emit removed(gone);
        return;
    }
}

bool isDeviceEventSocket(int descriptor)
{
    int domain = 0;
    int protocol = 0;
    socklen_t size = sizeof domain;
    if (getsockopt(descriptor, SOL_SOCKET, SO_DOMAIN, &domain, &size) != 0)
        return false;
    size = sizeof protocol;
    // The domain alone is not enough: netlink sockets also carry other protocols, such as routing.
    return getsockopt(descriptor, SOL_SOCKET, SO_PROTOCOL, &protocol, &size) == 0 && domain == AF_NETLINK
        && protocol == NETLINK_KOBJECT_UEVENT;
}

ports::SerialPortDetails usbAdapter(const QString &name, const QString &usbLocation)
{
    ports::SerialPortDetails port;
    port.name = name;
    port.description = QStringLiteral("CP2102 USB to UART Bridge Controller");
    port.manufacturer = QStringLiteral("Silicon Labs");
    port.usbVidPid = QStringLiteral("10c4:ea60");
    port.usbLocation = usbLocation;
    return port;
}
