/*
 * Integer rectangles whose right and bottom edges are exclusive, so two that merely touch do not
 * meet.
 */
#pragma once

namespace trilines::bench {

struct Rect
{
    int x = 0, y = 0, w = 0, h = 0;
    bool Meets(const Rect &o) const
    {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    Rect Shifted(int dx, int dy) const { return { x + dx, y + dy, w, h }; }
};

} // namespace trilines::bench
