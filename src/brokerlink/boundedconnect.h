#pragma once

#include <string>

struct mosquitto;

namespace brokerlink {

// How long a connection made the blocking way may take, handshake and all.
constexpr int blockingConnectSeconds = 5;

// mosquitto_connect(), the blocking way, given up after blockingConnectSeconds when the broker takes
// the connection and says nothing: a timer's signal, sent to the calling thread alone, interrupts
// the wait, as nothing else can reach into libmosquitto's. The thread may be one of several, as in
// the line view, where a process-wide alarm would be taken by another and leave this wait as it
// was. libmosquitto's result.
int connectWithin(mosquitto *client, const std::string &host, int port, int keepAliveSeconds);

} // namespace brokerlink
