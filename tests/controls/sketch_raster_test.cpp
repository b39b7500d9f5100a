/*
 * Draws triangle sketches onto a RasterCanvas and compares the image pixel by pixel with positions
 * worked out by hand or with another drawing. Expected pictures are predicates over x and y that
 * join the frame with the pixels under a pen run along given segments. The tests on FigureBounds
 * take the solution from SolveTriangle and use the bounds in two ways: as a box around what a
 * figure paints, and as the area a redraw may be limited to. Those tests run at several ratios,
 * since an image can be taken at finer pixels than the canvas has.
 */
#include "controls/raster_canvas.h"
#include "sketch/sketch.h"
#include "tests/controls/pixel_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace trilines {
namespace {

// The expected coordinates depend on this size. A base of length L starts at (377 - L) / 2 without
// its fraction, so 200 starts at 88 and 300 at 38, and its row is 249 - 40 = 209.
constexpr int Width = 377;
constexpr int Height = 249;
constexpr int PenWidth = 3;

const Lengths StartLengths{ 200, 150, 150 };
// A triangle's values, rounded to a few digits.
TriangleSolution Solved(double s, double a)
{
    return { true, Extended(s), Extended(a) };
}

// The apex stands over the middle of the base, at 100 of 200, and its height is the root of 150² -
// 100² = 12500, about 111.803.
const TriangleSolution StartSolution = Solved(100, 111.80339887);

// The frame's pen is centred on the outermost pixels, so two of its three pixels lie inside.
bool InFrame(int x, int y)
{
    return x < 2 || x >= Width - 2 || y < 2 || y >= Height - 2;
}

// Each call uses a canvas of its own, so the image holds nothing of an earlier sketch and can
// serve as the reference for a canvas drawn on more than once.
QImage Sketch(const Lengths &lengths, const TriangleSolution &solution)
{
    RasterCanvas canvas(QSize(Width, Height));
    DrawSketch(canvas, Width, Height, lengths, solution);
    return canvas.Image();
}

TEST(SketchPixelsTest, StartTriangleStandsOnA3PixelBaseOnRow209)
{
    const QImage image = Sketch(StartLengths, StartSolution);
    EXPECT_TRUE(OnlyBlackAndWhite(image));
    // From 88 to 288, plus the pen's round end one pixel beyond each end.
    for (int y = 208; y <= 210; ++y)
        for (int x = 87; x <= 289; ++x)
            EXPECT_TRUE(IsBlack(image, x, y)) << x << ", " << y;
    for (int y = 208; y <= 210; ++y) {
        EXPECT_FALSE(IsBlack(image, 86, y)) << y;
        EXPECT_FALSE(IsBlack(image, 290, y)) << y;
    }
    for (int x = 80; x <= 296; ++x)
        EXPECT_FALSE(IsBlack(image, x, 211)) << x;
    // The span stops short of the base's ends because the two sides rise from there and their pens
    // also touch row 207.
    for (int x = 100; x <= 276; ++x)
        EXPECT_FALSE(IsBlack(image, x, 207)) << x;
}

TEST(SketchPixelsTest, FirstSketchIsAWhiteAreaInsideA3PixelFrame)
{
    // False marks lengths that form no triangle: 100 + 100 falls short of 300, so the three
    // lengths are drawn as level lines, each centred, on rows 209, 199 and 189.
    const QImage image = Sketch({ 300, 100, 100 }, TriangleSolution{ false, {}, {} });
    EXPECT_TRUE(OnlyBlackAndWhite(image));
    EXPECT_TRUE(BlackExactlyWhere(image, [](int x, int y) {
        const Segment segments[] = { { { 38, 209 }, { 338, 209 } },
                                     { { 138, 199 }, { 238, 199 } },
                                     { { 138, 189 }, { 238, 189 } } };
        for (const Segment &segment : segments)
            if (UnderPen(x, y, segment, PenWidth))
                return true;
        return InFrame(x, y);
    }));
}

struct OffEdgeCase
{
    const char *name;
    Lengths lengths;
    TriangleSolution solution;
    QPoint baseLeft, apex, baseRight;
};

void PrintTo(const OffEdgeCase &sketch, std::ostream *out)
{
    *out << sketch.name;
}

// The expected apex is the base's left end plus s across and a upward, each cut to a whole number
// toward zero. LeftOfTheArea gives 179 - 219 = -40 and 209 - 79 = 130; AboveTheTop gives 209 - 249
// = -40, where rounding 249.9995 up would give -41.
const OffEdgeCase OffEdgeApexes[] = {
    { "AboveTheTop",
      { 1, 250, 250 },
      Solved(0.5, 249.99949999),
      { 188, 209 },
      { 188, -40 },
      { 189, 209 } },
    { "LeftOfTheArea",
      { 18, 233, 250 },
      Solved(-219.083, 79.318),
      { 179, 209 },
      { -40, 130 },
      { 197, 209 } },
    { "RightOfTheArea",
      { 21, 250, 230 },
      Solved(239.071, 73.108),
      { 178, 209 },
      { 417, 136 },
      { 199, 209 } },
};

class OffEdgeTest : public ::testing::TestWithParam<OffEdgeCase>
{
};

TEST_P(OffEdgeTest, ClipsTheSidesAtTheEdgeAndDrawsTheRest)
{
    const OffEdgeCase &sketch = GetParam();
    const QImage image = Sketch(sketch.lengths, sketch.solution);
    EXPECT_TRUE(OnlyBlackAndWhite(image));
    const Segment sides[] = { { sketch.baseLeft, sketch.apex },
                              { sketch.apex, sketch.baseRight },
                              { sketch.baseRight, sketch.baseLeft } };
    EXPECT_TRUE(BlackExactlyWhere(image, [&](int x, int y) {
        for (const Segment &side : sides)
            if (UnderPen(x, y, side, PenWidth))
                return true;
        return InFrame(x, y);
    }));
}

INSTANTIATE_TEST_SUITE_P(Apexes, OffEdgeTest, ::testing::ValuesIn(OffEdgeApexes),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SketchPixelsTest, ZeroLengthSideOf111LeavesOnlyTheShortBase)
{
    // Cut to whole numbers, s and a are both 0, so the apex falls on the base's left end at 188,
    // 209: the left side has no length and the right one lies on the base.
    const QImage image = Sketch({ 1, 1, 1 }, Solved(0.5, 0.86602540));
    EXPECT_TRUE(OnlyBlackAndWhite(image));
    // The base from 188 to 189 with its round ends; the zero-length side adds nothing beyond it.
    EXPECT_TRUE(BlackExactlyWhere(image, [](int x, int y) {
        return InFrame(x, y) || (x >= 187 && x <= 190 && y >= 208 && y <= 210);
    }));
}

TEST(SketchPixelsTest, NewSketchLeavesNothingOfTheEarlierOne)
{
    RasterCanvas canvas(QSize(Width, Height));
    DrawSketch(canvas, Width, Height, { 21, 250, 230 }, Solved(239.071, 73.108));
    DrawSketch(canvas, Width, Height, StartLengths, StartSolution);
    EXPECT_EQ(canvas.Image(), Sketch(StartLengths, StartSolution));

    DrawSketch(canvas, Width, Height, StartLengths, StartSolution);
    EXPECT_EQ(canvas.Image(), Sketch(StartLengths, StartSolution));
}

TEST(SketchPixelsTest, EachFrameAndLineRaisesOneChangeNotice)
{
    RasterCanvas canvas(QSize(Width, Height));
    int notices = 0;
    canvas.setChangeNotice([&] { ++notices; });
    DrawSketch(canvas, Width, Height, StartLengths, StartSolution);
    // One for the frame and one for each of the three lines; the stacked figure adds the same four
    // to reach 8.
    EXPECT_EQ(notices, 4);
    DrawSketch(canvas, Width, Height, { 300, 100, 100 }, TriangleSolution{ false, {}, {} });
    EXPECT_EQ(notices, 8);
}

// The figure's bounds are all of the sketch a step repaints: every pixel in which a figure
// differs from the bare frame must lie inside them, at the canvas's pixels and at finer ones.
struct BoundsCase
{
    const char *name;
    Lengths lengths;
};

void PrintTo(const BoundsCase &c, std::ostream *out)
{
    *out << c.name;
}

class FigureBoundsTest : public testing::TestWithParam<std::tuple<BoundsCase, qreal>>
{
};

TEST_P(FigureBoundsTest, HoldEveryPixelTheFigurePaints)
{
    const auto &[c, ratio] = GetParam();
    const TriangleSolution solution = SolveTriangle(c.lengths);
    RasterCanvas sketch(QSize(Width, Height));
    DrawSketch(sketch, Width, Height, c.lengths, solution);
    RasterCanvas frame(QSize(Width, Height));
    // The bare frame needs the sketch's own pen width; another width would leave differences along
    // the edges, outside the figure's bounds.
    frame.setPenWidth(PenWidth);
    frame.Rectangle(0, 0, Width, Height);
    const PixelRect bounds = FigureBounds(Width, Height, c.lengths, solution);

    const QImage drawn = sketch.Image(ratio);
    const QImage bare = frame.Image(ratio);
    ASSERT_EQ(drawn.size(), bare.size());
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) == bare.pixel(x, y))
                continue;
            // At ratio 1.25 a left bound of 87 would scale to 108.75, making column 109 the first
            // allowed. The assertion ends the test at the first stray pixel instead of reporting
            // each one.
            ++differing;
            // The whole fine pixel within the bounds, as they are scaled to the screen.
            ASSERT_TRUE(x >= bounds.left * ratio && x + 1 <= bounds.right * ratio
                        && y >= bounds.top * ratio && y + 1 <= bounds.bottom * ratio)
                    << "pixel " << x << ", " << y << " outside " << bounds.left << ", "
                    << bounds.top << " to " << bounds.right << ", " << bounds.bottom;
        }
    EXPECT_GT(differing, 0) << "the figure painted something";
}

const BoundsCase BoundsCases[] = {
    { "Start", { 200, 150, 150 } },
    { "Largest", { 300, 250, 250 } },
    { "Smallest", { 1, 1, 1 } },
    { "ApexAboveTheTop", { 10, 250, 250 } },
    { "Flat", { 200, 100, 100 } },
    { "StackedSegments", { 300, 100, 100 } },
    { "StackedLongAndShort", { 300, 250, 1 } },
    { "StackedSmallest", { 3, 1, 1 } },
};

INSTANTIATE_TEST_SUITE_P(Figures, FigureBoundsTest,
                         testing::Combine(testing::ValuesIn(BoundsCases),
                                          testing::Values(1.0, 1.25, 1.5, 1.75)),
                         [](const auto &info) {
                             // A test name may not hold a point, so the ratio goes in as a
                             // percentage: Start at 1.25 becomes StartAt125.
                             return std::string(std::get<0>(info.param).name) + "At"
                                     + std::to_string(int(std::get<1>(info.param) * 100));
                         });

// A step draws the sketch only within the old and the new figure's bounds: every pixel must be as
// a whole drawing of the new figure gives it, on the canvas and at the screen's finer pixels.
struct ChangeCase
{
    const char *name;
    Lengths from;
    Lengths to;
};

void PrintTo(const ChangeCase &c, std::ostream *out)
{
    *out << c.name;
}

class LimitedDrawingTest : public testing::TestWithParam<std::tuple<ChangeCase, qreal>>
{
};

QRect Bounds(const Lengths &lengths)
{
    const PixelRect bounds = FigureBounds(Width, Height, lengths, SolveTriangle(lengths));
    // The right and bottom of a PixelRect lie one past the last pixel, while a QRect built from
    // two points takes in both corners, hence the 1 taken off.
    return QRect(QPoint(bounds.left, bounds.top), QPoint(bounds.right - 1, bounds.bottom - 1));
}

TEST_P(LimitedDrawingTest, WithinBothFiguresBoundsGivesTheWholeDrawingsPixels)
{
    const auto &[c, ratio] = GetParam();
    RasterCanvas limited(QSize(Width, Height));
    DrawSketch(limited, Width, Height, c.from, SolveTriangle(c.from));
    // The union is needed because the old figure must be wiped as well as the new one painted:
    // with the new bounds alone, going from the largest to the smallest would leave most of the
    // big triangle standing.
    limited.setDrawnArea(Bounds(c.from).united(Bounds(c.to)));
    DrawSketch(limited, Width, Height, c.to, SolveTriangle(c.to));
    limited.setDrawnArea(std::nullopt);

    RasterCanvas whole(QSize(Width, Height));
    DrawSketch(whole, Width, Height, c.to, SolveTriangle(c.to));
    EXPECT_EQ(limited.Image(), whole.Image());
    // The finer image is compared separately because the limit's edge may fall inside a fine
    // pixel: column 87 at ratio 1.5 begins at 130.5.
    EXPECT_EQ(limited.Image(ratio), whole.Image(ratio));
}

const ChangeCase ChangeCases[] = {
    { "StartToL1Up", { 200, 150, 150 }, { 201, 150, 150 } },
    { "StartToL2Down", { 200, 150, 150 }, { 200, 149, 150 } },
    { "TriangleToStacked", { 200, 150, 150 }, { 300, 100, 100 } },
    { "StackedToTriangle", { 300, 100, 100 }, { 200, 150, 150 } },
    { "StackedToStacked", { 300, 100, 100 }, { 300, 250, 1 } },
    { "LargestToSmallest", { 300, 250, 250 }, { 1, 1, 1 } },
    { "SmallestToLargest", { 1, 1, 1 }, { 300, 250, 250 } },
    { "ApexAboveTheTopToFlat", { 10, 250, 250 }, { 200, 100, 100 } },
    { "OffTheLeftToOffTheRight", { 18, 233, 250 }, { 21, 250, 230 } },
};

INSTANTIATE_TEST_SUITE_P(Changes, LimitedDrawingTest,
                         testing::Combine(testing::ValuesIn(ChangeCases),
                                          testing::Values(1.0, 1.25, 1.5, 1.75, 2.0)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + "At"
                                     + std::to_string(int(std::get<1>(info.param) * 100));
                         });

} // namespace
} // namespace trilines
