#pragma once

#include "sketch/canvas.h"
#include "triangle/solution.h"

namespace trilines {

inline constexpr int BaseMargin = 40; // from the area's bottom edge up to the base line

// Row of the base line; in the invalid case the row of the L1 segment.
constexpr int BaseY(int height)
{
    return height - BaseMargin;
}

// Column of the base's left end, the triangle's corner (0,0): integer halving, toward zero.
int BaseLeft(int width, const Lengths &lengths);

// Frame, then the triangle or (when not valid) the three segments stacked, at one pixel per unit.
void DrawSketch(Canvas &canvas, int width, int height, const Lengths &lengths,
                const TriangleSolution &solution);

// A rectangle of pixels; right and bottom exclusive, as the canvas's.
struct PixelRect
{
    int left;
    int top;
    int right;
    int bottom;
};

// Every pixel that DrawSketch's figure (the triangle or the segments, not the frame) can paint,
// its pen included at any pixel ratio; not clipped to the area. A new figure changes no pixel
// outside its own bounds and the old one's.
PixelRect FigureBounds(int width, int height, const Lengths &lengths,
                       const TriangleSolution &solution);

} // namespace trilines
