#include "sketch/sketch.h"

namespace trilines {

void DrawSketch(Canvas& canvas, int width, int height, const Lengths&, const TriangleSolution&) {
    canvas.SetPenWidth(3);
    canvas.Rectangle(0, 0, width, height);
}

}  // namespace trilines
