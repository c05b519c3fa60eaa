/*
 * Gives a small sysfs file's text, or an empty string when it cannot be opened.
 */
#include "sysfsattribute.h"

#include <cctype>
#include <fcntl.h>
#include <unistd.h>

namespace usbfacts {

std::string sysfsAttribute(const std::string &path)
{
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return {};
    char value[256];
    const ssize_t length = read(file, value, sizeof value);
    close(file);
    // read returns -1 on failure, which counts as no bytes here.
    std::string text(value, length > 0 ? std::size_t(length) : 0);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    return text;
}

} // namespace usbfacts
