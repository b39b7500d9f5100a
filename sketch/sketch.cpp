#include "sketch/sketch.h"

namespace trilines {

namespace {

constexpr int PenWidth = 3;
constexpr int SegmentRowStep = 10; // each stacked segment one step above the previous

int ToPixel(const Extended &value)
{
    return static_cast<int>(Truncate(value));
}

// The stacked L2 and L3 segments are centred with floating-point halves; for whole lengths this
// drops the half pixel at both ends, so each segment keeps its exact length.
void DrawCentredSegment(Canvas &canvas, int width, double length, int row)
{
    const Extended area(width);
    const Extended two(2);
    canvas.MoveTo(ToPixel((area - Extended(length)) / two), row);
    canvas.LineTo(ToPixel((area + Extended(length)) / two), row);
}

} // namespace

int BaseLeft(int width, const Lengths &lengths)
{
    return (width - ToPixel(Extended(lengths.L1))) / 2;
}

void DrawSketch(Canvas &canvas, int width, int height, const Lengths &lengths,
                const TriangleSolution &solution)
{
    canvas.setPenWidth(PenWidth);
    canvas.Rectangle(0, 0, width, height);

    const int baseLeft = BaseLeft(width, lengths);
    const int baseRight = baseLeft + ToPixel(Extended(lengths.L1));
    const int baseY = BaseY(height);

    if (solution.Valid) {
        canvas.MoveTo(baseLeft, baseY);
        canvas.LineTo(baseLeft + ToPixel(solution.S), baseY - ToPixel(solution.A));
        canvas.LineTo(baseRight, baseY);
        canvas.LineTo(baseLeft, baseY);
        return;
    }

    canvas.MoveTo(baseLeft, baseY);
    canvas.LineTo(baseRight, baseY);
    DrawCentredSegment(canvas, width, lengths.L2, baseY - SegmentRowStep);
    DrawCentredSegment(canvas, width, lengths.L3, baseY - 2 * SegmentRowStep);
}

} // namespace trilines
