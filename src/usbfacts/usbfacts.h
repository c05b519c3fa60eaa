#pragma once

#include <string>

namespace usbfacts {

// What sysfs tells of the USB device behind a serial port; empty where nothing is known.
struct UsbFacts
{
    // Where the device is plugged in, as the kernel names its folder: the bus, then the hub ports
    // down to it ("1-1.2"). Two identical adapters without serial numbers differ only in this.
    std::string location;
    std::string vendorId; // "10c4"
    std::string productId; // "ea60"
    std::string serialNumber;
    std::string manufacturer;
    std::string product; // the product's name, "CP2102 USB to UART Bridge Controller"
};

// A device's folder in sysfs, links resolved, as udev names it: ".../usb1/1-1/1-1.2/1-1.2:1.0/
// ttyUSB0/tty/ttyUSB0". The location comes from the path alone, so that a device already gone,
// as in udev's news of a removal, still has the one it had; the rest is read from the USB
// device's folder while it is there.
UsbFacts usbFactsOfDevice(const std::string &devicePath, const std::string &sysfsRoot = "/sys");

// A terminal by its name in sysfs's tty class, "ttyUSB0".
UsbFacts usbFactsOfTty(const std::string &ttyName, const std::string &sysfsRoot = "/sys");

// A port by its path, which may be a link such as one under /dev/serial/by-id. Only sysfs is read:
// opening the port could toggle its modem lines and reset whatever is attached.
UsbFacts usbFactsOfPort(const std::string &port, const std::string &sysfsRoot = "/sys");

} // namespace usbfacts
