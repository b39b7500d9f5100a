#pragma once

#include "bench/main_window/resident_memory.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace trilines::bench {

// Prints the monotonic clock in nanoseconds once the paint pass now being handled has ended, and
// the resident memory then, then ends the event loop. The clock is shared by all processes, so
// the parent that started this one can subtract its own start time.
inline void ReportFirstPaintAndQuit()
{
    QTimer::singleShot(0, [] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%lld %ld\n", static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec,
                    ResidentKilobytes());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

}  // namespace trilines::bench
