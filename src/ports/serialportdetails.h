#pragma once

#include <QString>

namespace usbfacts {
struct UsbFacts;
}

namespace ports {

// A serial port as the port list shows it: the name the tool takes on its command line, and what
// is known of the device behind it (empty where nothing is).
struct SerialPortDetails
{
    QString name;
    QString description;
    QString manufacturer;
    QString usbVidPid;
    QString serialNumber;
    // Where the USB device is plugged in, as the kernel names it: bus, then the hub ports down to
    // it ("1-1.2"). Two identical adapters without serial numbers differ only in this.
    QString usbLocation = {};
};

// One line per known detail, for the port's tooltip in the list.
QString portToolTip(const SerialPortDetails &port);

// The port as the list names it: its path, then what is plugged in and where, when that is known.
QString portLabel(const SerialPortDetails &port);

// The port named name, with what is known of the USB device behind it.
SerialPortDetails serialPortDetails(const QString &name, const usbfacts::UsbFacts &usb);

} // namespace ports
