#pragma once

#include <string>

namespace usbfacts {

// A small sysfs attribute, such as a USB device's idVendor, without its trailing newline; empty
// when there is none.
std::string sysfsAttribute(const std::string &path);

} // namespace usbfacts
