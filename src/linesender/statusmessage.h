#pragma once

#include <string>
#include <string_view>

namespace linesender {

// The station's presence on <prefix>/<station>/status, retained: {"schema":1,"state":"online",
// "station":"bench-3"} while the sender is connected; {"schema":1,"state":"offline"} as its last will
// and when it ends.
std::string onlineMessage(std::string_view station);
std::string offlineMessage();

} // namespace linesender
