#include "usbfacts.h"

#include "sysfsattribute.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

// Plain system calls: the port list reads this on the GUI thread each time the port box is entered,
// and the relay reads it before the tool starts.
namespace usbfacts {

namespace {

std::string resolved(const std::string &path)
{
    char real[PATH_MAX];
    return realpath(path.c_str(), real) ? std::string(real) : std::string();
}

bool isNumber(const std::string &text, std::size_t from, std::size_t to)
{
    if (from >= to)
        return false;
    for (std::size_t i = from; i < to; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

// A USB device's folder is named by its bus and the hub ports down to it, "1-1.2"; its interfaces
// add ":1.0", and root hubs are "usb1".
bool namesUsbDevice(const std::string &folder)
{
    const std::size_t dash = folder.find('-');
    if (dash == std::string::npos || !isNumber(folder, 0, dash))
        return false;
    for (std::size_t from = dash + 1;;) {
        const std::size_t dot = std::min(folder.find('.', from), folder.size());
        if (!isNumber(folder, from, dot))
            return false;
        if (dot == folder.size())
            return true;
        from = dot + 1;
    }
}

std::string withoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

UsbFacts usbFactsOfDevice(const std::string &devicePath, const std::string &sysfsRoot)
{
    const std::string root = withoutTrailingSlash(sysfsRoot);
    if (devicePath.compare(0, root.size() + 1, root + '/') != 0)
        return {};
    // A hub is a USB device too, and so is each hub above the adapter: the adapter's own is the
    // deepest on the path, the one nearest the port.
    std::size_t deviceEnd = std::string::npos;
    for (std::size_t from = root.size() + 1; from < devicePath.size();) {
        const std::size_t to = std::min(devicePath.find('/', from), devicePath.size());
        if (namesUsbDevice(devicePath.substr(from, to - from)))
            deviceEnd = to;
        from = to + 1;
    }
    if (deviceEnd == std::string::npos)
        return {};
    const std::string folder = devicePath.substr(0, deviceEnd);
    UsbFacts facts;
    facts.location = folder.substr(folder.rfind('/') + 1);
    facts.vendorId = sysfsAttribute(folder + "/idVendor");
    facts.productId = sysfsAttribute(folder + "/idProduct");
    facts.serialNumber = sysfsAttribute(folder + "/serial");
    facts.manufacturer = sysfsAttribute(folder + "/manufacturer");
    facts.product = sysfsAttribute(folder + "/product");
    return facts;
}

UsbFacts usbFactsOfTty(const std::string &ttyName, const std::string &sysfsRoot)
{
    if (ttyName.empty() || ttyName.find('/') != std::string::npos)
        return {};
    const std::string root = resolved(sysfsRoot);
    const std::string device = resolved(sysfsRoot + "/class/tty/" + ttyName + "/device");
    if (root.empty() || device.empty())
        return {};
    return usbFactsOfDevice(device, root);
}

UsbFacts usbFactsOfPort(const std::string &port, const std::string &sysfsRoot)
{
    const std::string device = resolved(port);
    const std::string &named = device.empty() ? port : device;
    return usbFactsOfTty(named.substr(named.rfind('/') + 1), sysfsRoot);
}

} // namespace usbfacts
