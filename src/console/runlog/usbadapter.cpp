#include "usbadapter.h"

#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace runlog {

namespace {

// A small sysfs attribute without its trailing blanks; empty when there is none.
std::string attribute(const std::string &path)
{
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return {};
    char value[256];
    const ssize_t length = read(file, value, sizeof value);
    close(file);
    std::string text(value, length > 0 ? std::size_t(length) : 0);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

std::string resolved(const std::string &path)
{
    char real[PATH_MAX];
    return realpath(path.c_str(), real) ? std::string(real) : std::string();
}

} // namespace

UsbAdapter usbAdapterOf(const std::string &port, const std::string &sysfsRoot)
{
    const std::string device = resolved(port);
    const std::string &named = device.empty() ? port : device;
    const std::string name = named.substr(named.rfind('/') + 1);
    const std::string root = resolved(sysfsRoot);
    if (name.empty() || root.empty())
        return {};
    // USB facts live in the first folder above the port's device that has an idVendor.
    for (std::string folder = resolved(root + "/class/tty/" + name + "/device");
         folder.size() > root.size() && folder.compare(0, root.size() + 1, root + '/') == 0;
         folder.erase(folder.rfind('/'))) {
        if (attribute(folder + "/idVendor").empty())
            continue;
        return {folder.substr(folder.rfind('/') + 1), attribute(folder + "/serial")};
    }
    return {};
}

} // namespace runlog
