#pragma once

#include "bench/on_screen/picture.h"
#include "bench/on_screen/rect.h"
#include "bench/on_screen/screen.h"

#include <cstdint>
#include <vector>

namespace trilines::bench {

// What part of the window shows, kept up to date from the changed rectangles alone (reading the
// whole window after every change would lag behind the program), and how many of its pixels
// still differ from the expected picture where its mask counts.
class Mirror
{
public:
    Mirror(const Picture &expected, const Rect &area) : expected_(expected), area_(area) { }

    // Reads the whole area again, for a window that appeared, moved or changed its size.
    void Reset(Screen &screen, const Rect &client);

    void Update(Screen &screen, const Rect &client, const std::vector<Rect> &changed);

    bool Matches() const { return mismatches_ == 0; }

private:
    int Differs(int x, int y, uint32_t pixel) const;

    const Picture &expected_;
    Rect area_;
    Rect client_;
    std::vector<uint32_t> shown_;
    long mismatches_ = -1;
};

} // namespace trilines::bench
