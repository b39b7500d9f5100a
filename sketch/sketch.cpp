#include "sketch/sketch.h"

#include <algorithm>
#include <array>

namespace trilines {

namespace {

constexpr int PenWidth = 3;
constexpr int SegmentRowStep = 10; // each stacked segment one step above the previous

int ToPixel(const Extended &value)
{
    return static_cast<int>(Truncate(value));
}

struct Line
{
    int fromX, fromY, toX, toY;
};

// The stacked L2 and L3 segments are centred with floating-point halves; for whole lengths this
// drops the half pixel at both ends, so each segment keeps its exact length.
Line CentredSegment(int width, double length, int row)
{
    const Extended area(width);
    const Extended two(2);
    return { ToPixel((area - Extended(length)) / two), row,
             ToPixel((area + Extended(length)) / two), row };
}

// The figure's three lines: the triangle's sides from the base's left end round, or the L1, L2
// and L3 segments from the bottom up. One description for drawing and for the bounds, so the two
// cannot disagree.
std::array<Line, 3> Figure(int width, int height, const Lengths &lengths,
                           const TriangleSolution &solution)
{
    const int baseLeft = BaseLeft(width, lengths);
    const int baseRight = baseLeft + ToPixel(Extended(lengths.L1));
    const int baseY = BaseY(height);
    if (solution.Valid) {
        const int apexX = baseLeft + ToPixel(solution.S);
        const int apexY = baseY - ToPixel(solution.A);
        return { Line{ baseLeft, baseY, apexX, apexY }, Line{ apexX, apexY, baseRight, baseY },
                 Line{ baseRight, baseY, baseLeft, baseY } };
    }
    return { Line{ baseLeft, baseY, baseRight, baseY },
             CentredSegment(width, lengths.L2, baseY - SegmentRowStep),
             CentredSegment(width, lengths.L3, baseY - 2 * SegmentRowStep) };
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

    // A line that starts where the last one ended goes on from there, as a polyline does.
    const Line *previous = nullptr;
    for (const Line &line : Figure(width, height, lengths, solution)) {
        if (!previous || previous->toX != line.fromX || previous->toY != line.fromY)
            canvas.MoveTo(line.fromX, line.fromY);
        canvas.LineTo(line.toX, line.toY);
        previous = &line;
    }
}

PixelRect FigureBounds(int width, int height, const Lengths &lengths,
                       const TriangleSolution &solution)
{
    const std::array<Line, 3> figure = Figure(width, height, lengths, solution);
    PixelRect bounds{ figure[0].fromX, figure[0].fromY, figure[0].fromX, figure[0].fromY };
    for (const Line &line : figure) {
        bounds.left = std::min({ bounds.left, line.fromX, line.toX });
        bounds.top = std::min({ bounds.top, line.fromY, line.toY });
        bounds.right = std::max({ bounds.right, line.fromX, line.toX });
        bounds.bottom = std::max({ bounds.bottom, line.fromY, line.toY });
    }
    // Half the pen reaches past each end and side; drawn at a finer pixel ratio, the pen is
    // widened to whole fine pixels and its ends move within their pixels, which stays within a
    // whole pen's width.
    return { bounds.left - PenWidth, bounds.top - PenWidth, bounds.right + 1 + PenWidth,
             bounds.bottom + 1 + PenWidth };
}

} // namespace trilines
