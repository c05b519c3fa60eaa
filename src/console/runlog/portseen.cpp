#include "portseen.h"

#include <sys/stat.h>
#include <unistd.h>

namespace runlog {

PortSeen seePort(const std::string &path)
{
    PortSeen seen;
    struct stat status;
    // After links, as the tool opens it.
    seen.exists = stat(path.c_str(), &status) == 0;
    seen.characterDevice = seen.exists && S_ISCHR(status.st_mode);
    seen.readWrite = seen.exists && access(path.c_str(), R_OK | W_OK) == 0;
    return seen;
}

} // namespace runlog
