#include "controls/raster_canvas.h"
#include "sketch/sketch.h"
#include "tests/controls/pixel_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trilines {
namespace {

constexpr int Width = 377;
constexpr int Height = 249;
constexpr int PenWidth = 3;

const Lengths StartLengths{ 200, 150, 150 };
// A triangle's values, rounded to a few digits.
TriangleSolution Solved(double s, double a)
{
    return { true, Extended(s), Extended(a) };
}

const TriangleSolution StartSolution = Solved(100, 111.80339887);

// The frame's pen is centred on the outermost pixels, so two of its three pixels lie inside.
bool InFrame(int x, int y)
{
    return x < 2 || x >= Width - 2 || y < 2 || y >= Height - 2;
}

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
    for (int x = 100; x <= 276; ++x)
        EXPECT_FALSE(IsBlack(image, x, 207)) << x;
}

TEST(SketchPixelsTest, FirstSketchIsAWhiteAreaInsideA3PixelFrame)
{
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
    EXPECT_EQ(notices, 4);
    DrawSketch(canvas, Width, Height, { 300, 100, 100 }, TriangleSolution{ false, {}, {} });
    EXPECT_EQ(notices, 8);
}

} // namespace
} // namespace trilines
