#pragma once

#include "sketch/canvas.h"
#include "triangle/solution.h"

namespace trilines {

inline constexpr int BaseMargin = 40;  // from the area's bottom edge up to the base line

// Frame, then the triangle or (when not valid) the three segments stacked, at one pixel per unit.
void DrawSketch(Canvas& canvas, int width, int height, const Lengths& lengths, const TriangleSolution& solution);

}  // namespace trilines
