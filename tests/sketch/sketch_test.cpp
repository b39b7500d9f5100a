/*
 * Checks the drawing of the triangle by letting DrawSketch draw on a RecordingCanvas and comparing
 * the recorded texts with a table of worked examples. Each example runs twice, once with a
 * solution written out in the table and once with the one SolveTriangle gives for the same
 * lengths, so a failure in the second run alone points at the solver. ExpectedCalls puts the pen
 * width and the frame before each example's figure. A last test checks the placing of the base
 * line on its own.
 */
#include "sketch/sketch.h"
#include "tests/sketch/recording_canvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace trilines {
namespace {

using ::testing::ElementsAreArray;

// One drawing: the area's size, the three lengths, their solution and the calls expected for them.
struct SketchCase
{
    const char *name;
    int width;
    int height;
    Lengths lengths;
    TriangleSolution solution;
    std::vector<std::string> figure; // the calls after the pen width and the frame
};

void PrintTo(const SketchCase &sketch, std::ostream *out)
{
    *out << sketch.name;
}

// An invalid solution is drawn as three level segments, the first on the base line and the others
// 10 and 20 pixels above it. The two upper ones are centred with each end truncated by itself: 249
// in a width of 100 runs from -74.5 to 174.5, hence -74 to 174. Defined before WorkedExamples,
// which copies it during initialisation; objects in one source file are initialised in the order
// of their definition.
const TriangleSolution Invalid{ false, {}, {} };

// A triangle's values, rounded to a few digits.
TriangleSolution Solved(double s, double a)
{
    return { true, Extended(s), Extended(a) };
}

// In Start the base begins at (377 - 200) / 2 = 88.5, cut to 88, and lies at 249 - 40 = 209. The
// apex is s = 100 to the right, at 188, and a = 111.8 up, cut to 111, at 209 - 111 = 98. The path
// goes from the left end over the apex to the right end and back. Points outside the area are kept
// as they are: in ApexLeftOfArea, 179 - 219 gives -40.
const SketchCase WorkedExamples[] = {
    { "Start",
      377,
      249,
      { 200, 150, 150 },
      Solved(100, std::sqrt(150.0 * 150 - 100.0 * 100)),
      { "move to 88 209", "line to 188 98", "line to 288 209", "line to 88 209" } },
    { "L2Stepped",
      377,
      249,
      { 200, 151, 150 },
      Solved(100.7525, 112.47192424),
      { "move to 88 209", "line to 188 97", "line to 288 209", "line to 88 209" } },
    { "RightAngle",
      377,
      249,
      { 3, 4, 5 },
      Solved(0, 4),
      { "move to 187 209", "line to 187 205", "line to 190 209", "line to 187 209" } },
    { "LongestBase",
      377,
      249,
      { 300, 100, 100 },
      Invalid,
      { "move to 38 209", "line to 338 209", "move to 138 199", "line to 238 199",
        "move to 138 189", "line to 238 189" } },
    { "Collinear",
      377,
      249,
      { 200, 100, 100 },
      Invalid,
      { "move to 88 209", "line to 288 209", "move to 138 199", "line to 238 199",
        "move to 138 189", "line to 238 189" } },
    { "OneLongSegment",
      377,
      249,
      { 1, 1, 250 },
      Invalid,
      { "move to 188 209", "line to 189 209", "move to 188 199", "line to 189 199",
        "move to 63 189", "line to 313 189" } },
    { "ApexAboveTop",
      377,
      249,
      { 1, 250, 250 },
      Solved(0.5, 249.99949999),
      { "move to 188 209", "line to 188 -40", "line to 189 209", "line to 188 209" } },
    { "ApexLeftOfArea",
      377,
      249,
      { 18, 233, 250 },
      Solved(-219.083, 79.318),
      { "move to 179 209", "line to -40 130", "line to 197 209", "line to 179 209" } },
    { "ApexRightOfArea",
      377,
      249,
      { 21, 250, 230 },
      Solved(239.071, 73.108),
      { "move to 178 209", "line to 417 136", "line to 199 209", "line to 178 209" } },
    { "ZeroLengthSide",
      377,
      249,
      { 1, 1, 1 },
      Solved(0.5, 0.86602540),
      { "move to 188 209", "line to 188 209", "line to 189 209", "line to 188 209" } },
    // Narrower than the base: both halvings truncate toward zero, never down (-3 / 2 is -1,
    // -74.5 is -74).
    { "AreaNarrowerThanBase",
      297,
      100,
      { 300, 100, 100 },
      Invalid,
      { "move to -1 60", "line to 299 60", "move to 98 50", "line to 198 50", "move to 98 40",
        "line to 198 40" } },
    { "SegmentsWiderThanArea",
      100,
      60,
      { 1, 249, 250 },
      Invalid,
      { "move to 49 20", "line to 50 20", "move to -74 10", "line to 174 10", "move to -75 0",
        "line to 175 0" } },
};

// The complete list for one example, built from its own width and height so that the table need
// not repeat the frame.
std::vector<std::string> ExpectedCalls(const SketchCase &sketch)
{
    // The frame covers the whole area from 0 0, whatever the figure does, and comes before it.
    std::vector<std::string> expected = { "pen width 3",
                                          "rectangle 0 0 " + std::to_string(sketch.width) + " "
                                                  + std::to_string(sketch.height) };
    expected.insert(expected.end(), sketch.figure.begin(), sketch.figure.end());
    return expected;
}

class DrawSketchTest : public ::testing::TestWithParam<SketchCase>
{
};

// Uses the solution from the table, so that the drawing is tested without relying on the solver.
TEST_P(DrawSketchTest, IssuesExactlyTheCallsInOrder)
{
    const SketchCase &sketch = GetParam();
    RecordingCanvas canvas;
    DrawSketch(canvas, sketch.width, sketch.height, sketch.lengths, sketch.solution);
    // ElementsAreArray wants the same number of calls in the same order; a missing, extra or
    // swapped call fails.
    EXPECT_THAT(canvas.Calls(), ElementsAreArray(ExpectedCalls(sketch)));
}

// The rounded s and a above truncate like the solver's full-precision ones.
TEST_P(DrawSketchTest, IssuesTheSameCallsForTheSolvedLengths)
{
    const SketchCase &sketch = GetParam();
    RecordingCanvas canvas;
    // Only the solution differs from the test above. The same calls must come out because
    // coordinates are cut to whole pixels: 112.47192424 and the solver's longer value both give
    // 112.
    DrawSketch(canvas, sketch.width, sketch.height, sketch.lengths, SolveTriangle(sketch.lengths));
    EXPECT_THAT(canvas.Calls(), ElementsAreArray(ExpectedCalls(sketch)));
}

// The names become test suffixes, so each must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, DrawSketchTest, ::testing::ValuesIn(WorkedExamples),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SketchGeometryTest, BaseLineSitsAboveTheBottomEdgeAndIsCentred)
{
    // 249 - 40.
    EXPECT_EQ(BaseY(249), 209);
    // 88.5 cut to 88.
    EXPECT_EQ(BaseLeft(377, { 200, 150, 150 }), 88);
    // A base wider than the area starts left of it: (297 - 300) / 2 is -1.5, cut toward zero to
    // -1.
    EXPECT_EQ(BaseLeft(297, { 300, 150, 150 }), -1);
}

} // namespace
} // namespace trilines
