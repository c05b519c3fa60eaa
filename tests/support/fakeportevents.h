#pragma once

#include "portevents.h"

// Ports plugged and unplugged by the test, for code that follows the machine's ports.
class FakePortEvents : public ports::PortEvents
{
    Q_OBJECT
public:
    using PortEvents::PortEvents;

    QList<ports::SerialPortDetails> present() const override { return m_present; }

    void plug(const ports::SerialPortDetails &port);
    // Tells of the port as a removal does: by its name and USB location only.
    void unplug(const QString &name);

private:
    QList<ports::SerialPortDetails> m_present;
};

// Whether the descriptor is a socket on which the kernel's and udev's device events arrive.
bool isDeviceEventSocket(int descriptor);

// An adapter as sysfs describes one: "/dev/ttyUSB0", a CP2102 at the given USB location.
ports::SerialPortDetails usbAdapter(const QString &name, const QString &usbLocation);
