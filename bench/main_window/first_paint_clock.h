#pragma once

#include "bench/main_window/resident_memory.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <functional>
#include <utility>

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

// An event filter that reports the first paint of a watched object for which `counts` holds.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(std::function<bool(QObject*)> counts = [](QObject*) { return true; })
        : counts_(std::move(counts))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!reported_ && event->type() == QEvent::Paint && counts_(watched)) {
            reported_ = true;
            ReportFirstPaintAndQuit();
        }
        return false;
    }

private:
    std::function<bool(QObject*)> counts_;
    bool reported_ = false;
};

}  // namespace trilines::bench
