#pragma once

#include <string>

namespace runlog {

// What the relay sees of a port the tool could not open, without opening it: the port's state decides
// the cause of the run, and the window, which explains it, looks closer at the port itself.
struct PortSeen
{
    bool exists = false;
    // A character device: a terminal, unless the tool says "Not a tty", as of /dev/null.
    bool characterDevice = false;
    bool readWrite = false; // this user may open it for reading and writing
};

PortSeen seePort(const std::string &path);

} // namespace runlog
