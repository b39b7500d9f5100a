/*
 * Two blocking loops sleep in WaitForDamage and look at the window again when it wakes them. One
 * restarts a quiet period at each change that meets the area, the other keeps a Mirror of the area
 * and compares it with the expected picture. Both work on absolute times from Now().
 */
#include "bench/on_screen/window_waits.h"

#include "bench/on_screen/clock.h"
#include "bench/on_screen/mirror.h"

#include <algorithm>
#include <stdexcept>

namespace trilines::bench {

namespace {

// No change for this long counts as settled; shorter than the half period of a blinking caret.
constexpr long long QuietNs = 300'000'000LL;
// Long enough between the frames of a start-up, short against the whole of it.
constexpr long long StillNs = 50'000'000LL;

} // namespace

void WaitUntilQuiet(Screen &screen, Shown &window, const Rect &area)
{
    const long long deadline = Now() + TimeoutNs;
    long long quietSince = Now();
    while (Now() - quietSince < QuietNs) {
        if (Now() > deadline)
            throw std::runtime_error("the window never stopped changing");
        auto changed = screen.WaitForDamage(quietSince + QuietNs);
        if (!changed)
            continue;
        window.rect = screen.ClientRect(window.id);
        for (const Rect &part : *changed) {
            // Damage comes in screen coordinates, so the client area is shifted by the position
            // just read. Changes elsewhere do not prolong the wait.
            if (part.Meets(area.Shifted(window.rect.x, window.rect.y)))
                quietSince = Now();
        }
    }
}

long long WaitForPicture(Screen &screen, Shown &window, const Picture &expected, const Rect &area,
                         long long lastChange)
{
    Mirror mirror(expected, area);
    mirror.Reset(screen, window.rect);
    // Zero stands for "not shown", so a `lastChange` of 0 falls back to the present time.
    long long shownSince = mirror.Matches() ? (lastChange ? lastChange : Now()) : 0;
    const long long deadline = Now() + TimeoutNs;
    for (;;) {
        auto changed = screen.WaitForDamage(std::min(deadline, Now() + StillNs));
        if (!changed) {
            // A picture complete at 100 ms and unchanged until 150 ms gives 100: the confirming
            // pause is not counted.
            if (shownSince)
                return shownSince;
            if (Now() > deadline)
                throw std::runtime_error("the window never showed the expected picture");
            continue;
        }
        // Taken before the pixels are read, so that the reading does not add to the result.
        const long long seen = Now();
        window.rect = screen.ClientRect(window.id);
        mirror.Update(screen, window.rect, *changed);
        if (!mirror.Matches())
            shownSince = 0;
        else if (!shownSince)
            shownSince = seen;
    }
}

} // namespace trilines::bench
