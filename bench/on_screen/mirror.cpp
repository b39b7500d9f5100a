/*
 * Keeps a running count of the masked pixels that differ from the expected picture, so that a
 * match is known without comparing the whole area again. Reset builds the copy and the count from
 * a full grab. Update then adjusts both from the changed rectangles, and goes back to Reset when
 * the client rectangle differs or the count is negative.
 */
#include "bench/on_screen/mirror.h"

#include <algorithm>

namespace trilines::bench {

void Mirror::Reset(Screen &screen, const Rect &client)
{
    client_ = client;
    mismatches_ = 0;
    if (client.w != expected_.w || client.h != expected_.h) {
        // -1 marks a window of another size: Matches stays false and the next Update tries Reset
        // again.
        mismatches_ = -1;
        return;
    }
    const Picture shot = screen.Grab(area_.Shifted(client.x, client.y));
    shown_ = shot.pixels;
    for (int y = 0; y < area_.h; ++y) {
        for (int x = 0; x < area_.w; ++x)
            mismatches_ += Differs(x, y, shown_[size_t(y) * area_.w + x]);
    }
}

void Mirror::Update(Screen &screen, const Rect &client, const std::vector<Rect> &changed)
{
    if (client.x != client_.x || client.y != client_.y || client.w != client_.w
        || client.h != client_.h || mismatches_ < 0) {
        Reset(screen, client);
        return;
    }
    // One read of the box around every changed part within the area: a read per part would
    // take a round trip each, and a frame can change hundreds of small parts.
    int left = area_.x + area_.w, top = area_.y + area_.h, right = area_.x, bottom = area_.y;
    for (const Rect &part : changed) {
        left = std::min(left, std::max(part.x - client.x, area_.x));
        top = std::min(top, std::max(part.y - client.y, area_.y));
        right = std::max(right, std::min(part.x + part.w - client.x, area_.x + area_.w));
        bottom = std::max(bottom, std::min(part.y + part.h - client.y, area_.y + area_.h));
    }
    // With no part, or none reaching into the area, the box stays empty.
    if (left >= right || top >= bottom)
        return;
    const Picture shot =
            screen.Grab({ client.x + left, client.y + top, right - left, bottom - top });
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            uint32_t &pixel = shown_[size_t(y - area_.y) * area_.w + (x - area_.x)];
            const uint32_t now = shot.pixels[size_t(y - top) * shot.w + (x - left)];
            // New state minus old: a pixel turning from wrong to right adds 0 - 1 = -1.
            mismatches_ += Differs(x - area_.x, y - area_.y, now)
                    - Differs(x - area_.x, y - area_.y, pixel);
            pixel = now;
        }
    }
}

int Mirror::Differs(int x, int y, uint32_t pixel) const
{
    // x and y count from the area's corner, the expected picture from the client's.
    const size_t i = size_t(y + area_.y) * expected_.w + (x + area_.x);
    return expected_.mask.empty() || expected_.mask[i] ? pixel != expected_.pixels[i] : 0;
}

} // namespace trilines::bench
