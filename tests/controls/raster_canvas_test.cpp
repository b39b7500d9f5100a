/*
 * Checks pixel by pixel what a RasterCanvas paints, first at the canvas's own pixels and then at
 * the finer pixels of a screen ratio. The tests mostly set a pen width, draw with MoveTo, LineTo
 * or Rectangle, then hold the result of Image() against a rule for which pixels must be black, or
 * against a second drawing. Case tables drive the parameterised tests, while single tests cover
 * the current position, the change notice, the drawn area and an empty image. Pen width and
 * position carry over from one call to the next, so the order of the calls decides what is drawn.
 */
#include "controls/raster_canvas.h"
#include "tests/controls/pixel_checks.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace trilines {
namespace {

constexpr QSize Area(377, 249);

struct Box
{ // inclusive pixel bounds
    // These are 64 bits wide because OutlineFarOutside has bounds such as INT_MIN - 1, which an
    // int cannot hold.
    long long left, top, right, bottom;
    bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

struct RectangleCase
{
    const char *name;
    int penWidth;
    // Right and bottom are exclusive, and either corner may come first. With a pen of 3, a
    // rectangle from 10 to 50 has its edges centred on pixels 10 and 49, so the outline spans 9 to
    // 50 and the white inside 12 to 47.
    int left, top, right, bottom;
    Box outline; // everything the pen covers, fill included
    Box interior; // what stays white inside the outline
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure;
// without it the struct would appear as raw bytes.
void PrintTo(const RectangleCase &rectangle, std::ostream *out)
{
    *out << rectangle.name;
}

// The boxes are not clipped to the image: where a shape runs past the edge, its expected bounds do
// too.
const RectangleCase Rectangles[] = {
    // The sketch's frame: centred on the outermost pixels, so one of its three pixels lies outside.
    { "FrameOfTheArea", 3, 0, 0, 377, 249, { -1, -1, 377, 249 }, { 2, 2, 374, 246 } },
    { "InsideTheArea", 3, 10, 20, 50, 40, { 9, 19, 50, 40 }, { 12, 22, 47, 37 } },
    { "OnePixelPen", 1, 10, 20, 50, 40, { 10, 20, 49, 39 }, { 11, 21, 48, 38 } },
    { "CornersGivenInReverse", 3, 50, 40, 10, 20, { 9, 19, 50, 40 }, { 12, 22, 47, 37 } },
    { "PartlyOutside", 3, -10, 100, 100, 400, { -11, 99, 100, 400 }, { -8, 102, 97, 397 } },
    { "OutlineFarOutside",
      3,
      INT_MIN,
      INT_MIN,
      INT_MAX,
      INT_MAX,
      { INT_MIN - 1LL, INT_MIN - 1LL, INT_MAX, INT_MAX },
      { INT_MIN + 2LL, INT_MIN + 2LL, INT_MAX - 3LL, INT_MAX - 3LL } },
};

// Blackens every pixel, so that the brush's white fill shows.
void Blacken(RasterCanvas &canvas)
{
    // A line of no length paints one dab of the pen. The farthest pixel, 376, 248, is about 450
    // from the origin, within the 500 that half this width reaches. The wide pen stays set
    // afterwards, so callers must choose their own before drawing on.
    canvas.setPenWidth(1000);
    canvas.MoveTo(0, 0);
    canvas.LineTo(0, 0);
}

class RectangleTest : public ::testing::TestWithParam<RectangleCase>
{
};

// On a fresh canvas the white fill looks the same as untouched pixels, so this pins down the
// outline; the fill itself shows in the next test, which starts from black.
TEST_P(RectangleTest, OutlinesWithThePenOnWhite)
{
    const RectangleCase &rectangle = GetParam();
    RasterCanvas canvas(Area);
    canvas.setPenWidth(rectangle.penWidth);
    canvas.Rectangle(rectangle.left, rectangle.top, rectangle.right, rectangle.bottom);
    EXPECT_TRUE(BlackExactlyWhere(canvas.Image(), [&](int x, int y) {
        return rectangle.outline.Contains(x, y) && !rectangle.interior.Contains(x, y);
    }));
}

TEST_P(RectangleTest, FillsTheInsideWithTheBrush)
{
    const RectangleCase &rectangle = GetParam();
    RasterCanvas canvas(Area);
    Blacken(canvas);
    // This has to follow Blacken, which leaves its own huge pen behind.
    canvas.setPenWidth(rectangle.penWidth);
    canvas.Rectangle(rectangle.left, rectangle.top, rectangle.right, rectangle.bottom);
    // Outline and surroundings are both black here, so the white pixels must be the interior and
    // nothing else: a fill too small leaves black inside, and one too large eats into the outline
    // or beyond.
    EXPECT_TRUE(BlackExactlyWhere(
            canvas.Image(), [&](int x, int y) { return !rectangle.interior.Contains(x, y); }));
}

// The case names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, RectangleTest, ::testing::ValuesIn(Rectangles),
                         [](const auto &info) { return std::string(info.param.name); });

struct LineCase
{
    const char *name;
    int penWidth;
    Segment segment;
};

void PrintTo(const LineCase &line, std::ostream *out)
{
    *out << line.name;
}

// The Huge cases span INT_MAX - INT_MIN, which overflows an int, so the line's length and slope
// need wider arithmetic. HugeHorizontal also runs from right to left, and EntirelyOutside stays at
// x = -500 or less, so it must leave the image white.
const LineCase Lines[] = {
    { "Shallow", 3, { { 5, 7 }, { 60, 30 } } },
    { "Steep", 3, { { 20, 45 }, { 10, 2 } } },
    { "ZeroLength", 3, { { 30, 30 }, { 30, 30 } } },
    { "EndOffTheTop", 3, { { 20, 40 }, { 80, -30 } } },
    { "OnePixelPen", 1, { { 5, 5 }, { 40, 20 } } },
    { "FivePixelPen", 5, { { 3, 40 }, { 61, 9 } } },
    { "HugeDiagonal", 3, { { INT_MIN, INT_MIN }, { INT_MAX, INT_MAX } } },
    { "HugeHorizontal", 3, { { INT_MAX, 20 }, { INT_MIN, 20 } } },
    { "EntirelyOutside", 3, { { -1000, -1000 }, { -500, 2000 } } },
    { "PenWiderThanTheImage", INT_MAX, { { 0, 0 }, { 0, 0 } } },
};

class LineTest : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(LineTest, CoversExactlyThePixelsUnderThePen)
{
    const LineCase &line = GetParam();
    RasterCanvas canvas(QSize(64, 48));
    canvas.setPenWidth(line.penWidth);
    canvas.MoveTo(line.segment.from.x(), line.segment.from.y());
    canvas.LineTo(line.segment.to.x(), line.segment.to.y());
    // Rules out the blended greys that smoothed edges would bring, apart from the check of where
    // the black lies.
    EXPECT_TRUE(OnlyBlackAndWhite(canvas.Image()));
    EXPECT_TRUE(BlackExactlyWhere(canvas.Image(), [&](int x, int y) {
        return UnderPen(x, y, line.segment, line.penWidth);
    }));
}

INSTANTIATE_TEST_SUITE_P(Cases, LineTest, ::testing::ValuesIn(Lines),
                         [](const auto &info) { return std::string(info.param.name); });

struct ThicknessCase
{
    const char *name;
    int penWidth;
    Segment segment;
    // For a diagonal line the step is diagonal too, so neighbouring offsets lie about 1.41 pixels
    // apart. Offset 1 is then within the 1.5 that half a pen of 3 reaches, and offset 2, at about
    // 2.83, is not.
    QPoint across; // one pixel step across the line
    int firstOffset, lastOffset; // the black run across the line, in steps from the line's middle
};

void PrintTo(const ThicknessCase &thickness, std::ostream *out)
{
    *out << thickness.name;
}

const ThicknessCase Thicknesses[] = {
    { "Horizontal", 3, { { 10, 50 }, { 90, 50 } }, { 0, 1 }, -1, 1 },
    { "Vertical", 3, { { 50, 10 }, { 50, 90 } }, { 1, 0 }, -1, 1 },
    { "Diagonal", 3, { { 10, 10 }, { 90, 90 } }, { 1, -1 }, -1, 1 },
    { "AntiDiagonal", 3, { { 90, 10 }, { 10, 90 } }, { 1, 1 }, -1, 1 },
    { "OnePixel", 1, { { 10, 50 }, { 90, 50 } }, { 0, 1 }, 0, 0 },
    { "FivePixels", 5, { { 50, 10 }, { 50, 90 } }, { 1, 0 }, -2, 2 },
    // An even pen cannot be centred on a pixel; it keeps its width and leans up and to the left.
    { "TwoPixels", 2, { { 10, 50 }, { 90, 50 } }, { 0, 1 }, -1, 0 },
    { "FourPixels", 4, { { 50, 10 }, { 50, 90 } }, { 1, 0 }, -2, 1 },
};

class ThicknessTest : public ::testing::TestWithParam<ThicknessCase>
{
};

TEST_P(ThicknessTest, IsThePenWidthAndCentredOnTheLine)
{
    const ThicknessCase &thickness = GetParam();
    RasterCanvas canvas(QSize(100, 100));
    canvas.setPenWidth(thickness.penWidth);
    canvas.MoveTo(thickness.segment.from.x(), thickness.segment.from.y());
    canvas.LineTo(thickness.segment.to.x(), thickness.segment.to.y());

    // The ends of each case add up to even coordinates, so the halving is exact and the middle is
    // 50, 50 without rounding.
    const QPoint middle = (thickness.segment.from + thickness.segment.to) / 2;
    std::vector<int> blackOffsets;
    // The window reaches well past the widest expected run, -2 to 2, so a line that is too thick
    // shows up as extra offsets.
    for (int offset = -5; offset <= 5; ++offset) {
        const QPoint pixel = middle + offset * thickness.across;
        if (IsBlack(canvas.Image(), pixel.x(), pixel.y()))
            blackOffsets.push_back(offset);
    }
    std::vector<int> expected;
    for (int offset = thickness.firstOffset; offset <= thickness.lastOffset; ++offset)
        expected.push_back(offset);
    // Comparing the whole list catches a gap or a shift in the run as well as a wrong width.
    EXPECT_EQ(blackOffsets, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ThicknessTest, ::testing::ValuesIn(Thicknesses),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RasterCanvasTest, StartsWhiteWithAOnePixelPen)
{
    RasterCanvas canvas(Area);
    EXPECT_EQ(canvas.Image().size(), Area);
    EXPECT_EQ(canvas.PenWidth(), 1);
    EXPECT_TRUE(BlackExactlyWhere(canvas.Image(), [](int, int) { return false; }));
}

TEST(RasterCanvasTest, LineToDrawsFromTheCurrentPositionAndMovesIt)
{
    RasterCanvas canvas(QSize(40, 40));
    canvas.setPenWidth(1);
    canvas.MoveTo(5, 5);
    canvas.LineTo(30, 5);
    // No MoveTo comes between, so this line must start at 30, 5, where the last one ended. Both
    // ends of a line are painted, hence the inclusive bounds below.
    canvas.LineTo(30, 30);
    EXPECT_TRUE(BlackExactlyWhere(canvas.Image(), [](int x, int y) {
        return (y == 5 && x >= 5 && x <= 30) || (x == 30 && y >= 5 && y <= 30);
    }));
}

TEST(RasterCanvasTest, OnlyRectangleAndLineToRaiseTheChangeNotice)
{
    RasterCanvas canvas(Area);
    std::vector<std::string> notices;
    std::string lastCall;
    // The notice carries no argument, so it records lastCall, which is set just before each call
    // to tell which one raised it.
    canvas.setChangeNotice([&] { notices.push_back(lastCall); });

    lastCall = "pen width";
    canvas.setPenWidth(3);
    lastCall = "move to";
    canvas.MoveTo(10, 10);
    lastCall = "line to";
    canvas.LineTo(20, 20);
    lastCall = "line to off the image";
    canvas.LineTo(-500, -500);
    lastCall = "rectangle";
    canvas.Rectangle(0, 0, 377, 249);
    lastCall = "empty rectangle";
    // Even a rectangle with no width or height raises the notice, so a listener may be told of a
    // change when there is little or nothing new to see.
    canvas.Rectangle(5, 5, 5, 5);

    EXPECT_EQ(notices,
              (std::vector<std::string>{ "line to", "line to off the image", "rectangle",
                                         "empty rectangle" }));
}

TEST(RasterCanvasTest, ChangeNoticeComesAfterThePixelsChanged)
{
    RasterCanvas canvas(Area);
    bool blackWhenNotified = false;
    // The image is read inside the callback, at the middle of the line drawn below. If the notice
    // came before the painting, a listener that repaints from it would show the old picture.
    canvas.setChangeNotice([&] { blackWhenNotified = IsBlack(canvas.Image(), 100, 100); });
    canvas.setPenWidth(3);
    canvas.MoveTo(100, 50);
    canvas.LineTo(100, 150);
    EXPECT_TRUE(blackWhenNotified);
}

TEST(RasterCanvasTest, AnEmptyImageTakesEveryCall)
{
    RasterCanvas canvas(QSize(0, 0));
    int notices = 0;
    canvas.setChangeNotice([&] { ++notices; });
    canvas.setPenWidth(3);
    canvas.Rectangle(0, 0, 377, 249);
    canvas.MoveTo(0, 0);
    canvas.LineTo(100, 100);
    // One notice for the rectangle and one for the line: having no pixels to paint does not
    // silence them.
    EXPECT_EQ(notices, 2);
    EXPECT_TRUE(canvas.Image().size().isEmpty());
}

TEST(RasterCanvasTest, WithADrawnAreaThePixelsOutsideItStayAsTheyWere)
{
    RasterCanvas canvas(QSize(40, 40));
    canvas.setPenWidth(1);
    canvas.MoveTo(5, 5);
    canvas.LineTo(30, 5);
    canvas.LineTo(30, 30);
    const auto inArea = [](int x) { return x >= 10 && x <= 19; };
    // Columns 10 to 19 over the full height. The limit holds for the fill as well as for outlines
    // and lines.
    canvas.setDrawnArea(QRect(10, 0, 10, 40));
    canvas.Rectangle(0, 0, 40, 40);
    canvas.MoveTo(0, 20);
    canvas.LineTo(39, 20);
    // Inside the area the rectangle's fill has wiped out the old line at y = 5; outside it that
    // line survives, and the frame's left and right edges, at x = 0 and 39, are not drawn at all.
    EXPECT_TRUE(BlackExactlyWhere(canvas.Image(), [&](int x, int y) {
        if (inArea(x))
            return y == 0 || y == 39 || y == 20; // the frame's and the line's part in the area
        return (y == 5 && x >= 5 && x <= 30) || (x == 30 && y >= 5 && y <= 30);
    }));

    // Lifting the limit lets the same rectangle cover the whole canvas, so its fill removes
    // everything drawn before and leaves only the one-pixel frame.
    canvas.setDrawnArea(std::nullopt);
    canvas.Rectangle(0, 0, 40, 40);
    EXPECT_TRUE(BlackExactlyWhere(
            canvas.Image(), [](int x, int y) { return x == 0 || x == 39 || y == 0 || y == 39; }));
}

} // namespace
// The same drawing at a screen's finer pixels, where a stretched image would give lines of one or
// the other of two widths depending on where they lie.
struct ScreenRatio
{
    double ratio;
    int penWidth;
    QSize size; // of the 100 x 80 canvas's image at the ratio
};

// The suite has no name generator, so its tests are merely numbered and this text is what
// identifies a failing ratio and pen.
void PrintTo(const ScreenRatio &screen, std::ostream *out)
{
    *out << screen.ratio << " pen " << screen.penWidth;
}

class ScreenRatioTest : public ::testing::TestWithParam<ScreenRatio>
{
protected:
    // Where the black run across the line lies: first and last pixel, along `across` from `start`.
    static std::pair<int, int> BlackRun(const QImage &image, QPoint start, QPoint across)
    {
        int first = -1, last = -1;
        for (QPoint pixel = start; image.rect().contains(pixel); pixel += across) {
            // The step is one pixel along one axis, so the Manhattan length is the number of steps
            // taken.
            const int step = (pixel - start).manhattanLength();
            if (IsBlack(image, pixel.x(), pixel.y())) {
                if (first < 0)
                    first = step;
                last = step;
            }
        }
        // Both stay -1 when no black pixel is met, which the caller checks before it works out a
        // width.
        return { first, last };
    }
};

TEST_P(ScreenRatioTest, EveryLineIsCrispOfOneWidthAndWhereItBelongs)
{
    const auto [ratio, penWidth, size] = GetParam();
    std::vector<int> widths;
    // Four neighbouring positions fall on different fractions of a finer pixel: at 1.25 they start
    // at 25, 26.25, 27.5 and 28.75. Rounding each edge of a line on its own would give different
    // widths here.
    for (int at = 20; at < 24; ++at) {
        for (const bool horizontal : { true, false }) {
            RasterCanvas canvas(QSize(100, 80));
            canvas.setPenWidth(penWidth);
            canvas.MoveTo(horizontal ? 10 : at, horizontal ? at : 10);
            canvas.LineTo(horizontal ? 90 : at, horizontal ? at : 70);
            const QImage &image = canvas.Image(ratio);
            ASSERT_EQ(image.size(), size);
            ASSERT_EQ(image.devicePixelRatio(), ratio);
            ASSERT_TRUE(OnlyBlackAndWhite(image));
            // Canvas position 40 lies between the ends of both the horizontal and the vertical
            // line, so the scan crosses the line well away from its ends.
            const int middle = int(40 * ratio);
            const auto [first, last] =
                    BlackRun(image, horizontal ? QPoint(middle, 0) : QPoint(0, middle),
                             horizontal ? QPoint(0, 1) : QPoint(1, 0));
            ASSERT_GE(first, 0) << "no line at " << at;
            widths.push_back(last - first + 1);
            // Pixel n covers n to n + 1, so the run's centre is half of first + last + 1, and the
            // line's ideal centre is at + 0.5 times the ratio. For 21 at 1.5 that is 32.25; a run
            // from 30 to 33 has its centre at 32, close enough.
            const double centre = (first + last + 1) / 2.0;
            // On the finer pixels that hold its ends; an even width leans half a pixel up and left.
            EXPECT_LE(std::abs(centre - (at + 0.5) * ratio), 1.0)
                    << "line at " << at << " lies off its place";
        }
    }
    for (const int width : widths) {
        EXPECT_EQ(width, widths.front()) << "lines of different widths";
        // The scaled width may be rounded either way: 3 at 1.5 is 4.5, so 4 or 5 passes, but 3 at
        // 1.25 is 3.75 and only 4 does. The tiny extra absorbs floating-point error at exactly one
        // half.
        EXPECT_LE(std::abs(width - penWidth * ratio), 0.5 + 1e-9) << "the pen scaled by the ratio";
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, ScreenRatioTest,
                         ::testing::Values(ScreenRatio{ 1.25, 3, { 125, 100 } },
                                           ScreenRatio{ 1.5, 3, { 150, 120 } },
                                           ScreenRatio{ 1.75, 3, { 175, 140 } },
                                           ScreenRatio{ 2.5, 3, { 250, 200 } },
                                           ScreenRatio{ 1.5, 1, { 150, 120 } }));

TEST(RasterCanvasTest, AtTheScreensPixelsARectangleOverTheWholeImageHidesWhatWasBeneath)
{
    RasterCanvas canvas(QSize(60, 40));
    canvas.setPenWidth(3);
    canvas.MoveTo(10, 20);
    canvas.LineTo(50, 20);
    // Asking for the finer image before the drawing goes on means that the later call must also
    // bring in what was drawn in between. The line at y = 20 has its centre at 20.5 x 1.5 = 30.75,
    // so row 31 lies on it.
    ASSERT_TRUE(IsBlack(canvas.Image(1.5), 45, 31)) << "the line before";
    canvas.Rectangle(0, 0, 60, 40);
    canvas.MoveTo(30, 5);
    canvas.LineTo(30, 35);
    const QImage &image = canvas.Image(1.5);
    // Column 30 is canvas x = 20, on the old line but away from the new vertical one, so black
    // here could only be left over from beneath the fill.
    EXPECT_FALSE(IsBlack(image, 30, 31)) << "the line beneath the rectangle";
    EXPECT_TRUE(IsBlack(image, 45, 31)) << "the line after it";
    // The left edge is centred at 0.75 and the right one at 89.25, each about 4.5 wide, so columns
    // 1 and 88 are within the outline while column 5, checked below, is already inside.
    EXPECT_TRUE(IsBlack(image, 1, 30) && IsBlack(image, 88, 30))
            << "the rectangle's outline, at the pen's width";
    EXPECT_FALSE(IsBlack(image, 5, 30));
}

// At the screen's pixels a coordinate far outside the canvas, times the ratio, lies beyond an
// int's range, where a conversion gives one machine the smallest int and another the largest. A
// line or rectangle that reaches far outside must look as one that ends just outside.
TEST(RasterCanvasTest, AtTheScreensPixelsWhatReachesFarOutsideLooksAsWhatEndsJustOutside)
{
    struct Reach
    {
        const char *name;
        bool rectangle;
        // QRect serves only as a holder for four ints here, and its corners are read back as
        // given, even in reverse order. Its width must not be used, since INT_MIN to INT_MAX does
        // not fit an int.
        QRect far, near; // a line's ends as the top left and bottom right
    };
    const Reach reaches[] = {
        { "Horizontal", false, QRect(QPoint(INT_MIN, 20), QPoint(INT_MAX, 20)),
          QRect(QPoint(-10, 20), QPoint(70, 20)) },
        { "Vertical", false, QRect(QPoint(30, INT_MAX), QPoint(30, INT_MIN)),
          QRect(QPoint(30, 50), QPoint(30, -10)) },
        { "Diagonal", false, QRect(QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX, INT_MAX)),
          QRect(QPoint(-10, -10), QPoint(70, 70)) },
        { "Rectangle", true, QRect(QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX, INT_MAX)),
          QRect(QPoint(-10, -10), QPoint(70, 50)) },
    };
    for (const qreal ratio : { 1.25, 1.5 }) {
        for (const Reach &reach : reaches) {
            SCOPED_TRACE(std::string(reach.name) + " at " + std::to_string(ratio));
            const auto drawn = [&](const QRect &ends) {
                RasterCanvas canvas(QSize(60, 40));
                canvas.setPenWidth(3);
                if (reach.rectangle) {
                    // Both rectangles have their outlines off the image, so they show only by the
                    // white fill. This line gives the fill something to hide; without it, a
                    // rectangle that was never drawn would pass too.
                    canvas.MoveTo(0, 20);
                    canvas.LineTo(60, 20);
                    canvas.Rectangle(ends.left(), ends.top(), ends.right(), ends.bottom());
                } else {
                    canvas.MoveTo(ends.left(), ends.top());
                    canvas.LineTo(ends.right(), ends.bottom());
                }
                // The canvas is local to the lambda and Image returns a reference, so the pixels
                // are copied out before it goes.
                return canvas.Image(ratio).copy();
            };
            const QImage near = drawn(reach.near);
            // At 1.25 this is 75 x 50 and at 1.5 it is 90 x 60. Checking it first keeps two images
            // of the same wrong size from counting as a match.
            ASSERT_EQ(near.size(), QSize(int(std::ceil(60 * ratio)), int(std::ceil(40 * ratio))));
            EXPECT_EQ(drawn(reach.far), near);
        }
        // A pen as wide as an int allows covers everything, as one as wide as the image does.
        const auto dot = [ratio](int penWidth) {
            RasterCanvas canvas(QSize(60, 40));
            canvas.setPenWidth(penWidth);
            canvas.MoveTo(30, 20);
            canvas.LineTo(30, 20);
            return canvas.Image(ratio).copy();
        };
        // INT_MAX times 1.25 or 1.5 is beyond an int. A pen of 200 reaches 100 from the dot at 30,
        // 20, far past every corner of the 60 x 40 canvas, so both images must be wholly black.
        EXPECT_EQ(dot(INT_MAX), dot(200)) << "the widest pen at " << ratio;
    }
}

TEST(RasterCanvasTest, AtItsOwnPixelsTheCanvasGivesItsImage)
{
    RasterCanvas canvas(Area);
    canvas.LineTo(10, 10);
    // The addresses are compared, not the pixels: at a ratio of 1 the caller gets the canvas's own
    // image, with no second one made.
    EXPECT_EQ(&canvas.Image(1), &canvas.Image());
}

} // namespace trilines
