#pragma once

#include "bench/on_screen/picture.h"
#include "bench/on_screen/rect.h"
#include "bench/on_screen/screen.h"

namespace trilines::bench {

// Both follow the window as it moves, keeping `window.rect` up to date.

// Waits until nothing changes within `area` (client coordinates) for QuietNs.
void WaitUntilQuiet(Screen &screen, Shown &window, const Rect &area);

// Waits until the window has shown `expected` within `area` for a moment and returns when it
// first showed it: the time of the change that completed the picture (`lastChange` for a
// picture complete already). Later changes that leave the counted pixels as they are, such as a
// caret that appears when the window manager activates the window, do not move it. Each change
// is read as it comes, but only once the window is on screen.
long long WaitForPicture(Screen &screen, Shown &window, const Picture &expected, const Rect &area,
                         long long lastChange = 0);

} // namespace trilines::bench
