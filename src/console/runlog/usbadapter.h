#pragma once

#include <string>

namespace runlog {

// What sysfs tells of the USB adapter behind a serial port; empty where nothing is known.
struct UsbAdapter
{
    std::string location; // the USB device's place on its bus: "1-1.2"
    std::string serialNumber;
};

// The port's name may be a link, such as one under /dev/serial/by-id; the port is never opened.
UsbAdapter usbAdapterOf(const std::string &port, const std::string &sysfsRoot = "/sys");

} // namespace runlog
