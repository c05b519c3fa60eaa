#pragma once

#include <ctime>

namespace runlog {

// CLOCK_MONOTONIC in milliseconds, which no change of the wall clock moves: whole milliseconds for
// deadlines and run times, monotonicMs<double>() with the fraction for waits shorter than one.
template<typename Milliseconds = long long>
Milliseconds monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return Milliseconds(now.tv_sec) * 1000 + Milliseconds(now.tv_nsec) / 1000000;
}

} // namespace runlog
