/*
 * Puts a time limit on libmosquitto's blocking connect with a one-shot timer that signals the
 * calling thread.
 */
#include "boundedconnect.h"

#include <csignal>
#include <ctime>
#include <mosquitto.h>
#include <unistd.h>

namespace brokerlink {

namespace {

// Does nothing, yet must exist: by default SIGALRM ends the process, and an ignored signal
// interrupts no wait.
extern "C" void interruptOnly(int) {}

} // namespace

int connectWithin(mosquitto *client, const std::string &host, int port, int keepAliveSeconds)
{
    struct sigaction interrupt = {};
    interrupt.sa_handler = interruptOnly;
    sigemptyset(&interrupt.sa_mask);
    struct sigaction earlier = {};
    sigaction(SIGALRM, &interrupt, &earlier);
    sigevent event = {};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = SIGALRM;
    event._sigev_un._tid = gettid(); // sigev_notify_thread_id, a name older glibc lacks
    timer_t timer = {};
    const bool bounded = timer_create(CLOCK_MONOTONIC, &event, &timer) == 0;
    // Without a timer the connection is still tried, only unbounded.
    if (bounded) {
        itimerspec within = {};
        within.it_value.tv_sec = blockingConnectSeconds;
        timer_settime(timer, 0, &within, nullptr);
    }
    const int result = mosquitto_connect(client, host.c_str(), port, keepAliveSeconds);
    if (bounded)
        timer_delete(timer);
    // Restored after the timer is gone, so its signal cannot meet the earlier action.
    sigaction(SIGALRM, &earlier, nullptr);
    return result;
}

} // namespace brokerlink
