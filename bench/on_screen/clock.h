#pragma once

#include <ctime>

namespace trilines::bench {

constexpr long long TimeoutNs = 60'000'000'000LL; // room for a run under valgrind

inline long long Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

} // namespace trilines::bench
