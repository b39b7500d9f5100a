// Where the form goes on its screen, as arithmetic alone: no window, no platform.
#include "controls/form/placement_geometry.h"

#include <gtest/gtest.h>

#include <ostream>

namespace trilines {
namespace {

struct Centring
{
    QRect screen;
    QSize frame;
    QPoint topLeft;
};

void PrintTo(const Centring &p, std::ostream *os)
{
    *os << p.screen.width() << "x" << p.screen.height();
}

class CentringRule : public testing::TestWithParam<Centring>
{
};

TEST_P(CentringRule, CentresTheFrameButNeverOffTheScreensCorner)
{
    EXPECT_EQ(CentredTopLeft(GetParam().screen, GetParam().frame), GetParam().topLeft);
}

INSTANTIATE_TEST_SUITE_P(
        Screens, CentringRule,
        testing::Values(Centring{ { 0, 0, 1024, 768 }, { 928, 600 }, { 48, 84 } },
                        Centring{ { 0, 0, 800, 600 }, { 928, 600 }, { 0, 0 } },
                        Centring{ { 0, 0, 1025, 769 }, { 928, 600 }, { 48, 84 } },
                        Centring{ { 1920, 0, 1280, 1024 }, { 922, 598 }, { 2099, 213 } }));

struct Fitting
{
    const char *name;
    QSize designed;
    QSizeF room;
    qreal ratio;
    QSize fitted;
};

void PrintTo(const Fitting &p, std::ostream *os)
{
    *os << p.name;
}

class FittingRule : public testing::TestWithParam<Fitting>
{
};

TEST_P(FittingRule, ShrinksToTheRoomWithAUnitToSpareButNotBelowTheClassicPixels)
{
    EXPECT_EQ(FittedSize(GetParam().designed, GetParam().room, GetParam().ratio),
              GetParam().fitted);
}

INSTANTIATE_TEST_SUITE_P(
        Rooms, FittingRule,
        testing::Values(
                Fitting{ "fits", { 928, 600 }, { 1000, 700 }, 1, { 928, 600 } },
                Fitting{ "exactly", { 928, 600 }, { 928, 600 }, 1, { 928, 600 } },
                // At the classic density a window too large keeps its size: it goes to the corner.
                Fitting{ "classic_too_large", { 920, 573 }, { 796, 796 }, 1, { 920, 573 } },
                // 363.9 units of room: 362 whole ones, one spare.
                Fitting{ "double_too_tall", { 460, 400 }, { 511.5, 363.9 }, 2, { 460, 362 } },
                // Its classic 928 pixels are 619 units at 1.5: never narrower, room or not.
                Fitting{ "never_below_classic_pixels",
                         { 928, 600 },
                         { 600, 500 },
                         1.5,
                         { 619, 499 } }));

struct InFrame
{
    const char *name;
    QRect screen;
    qreal ratio;
    QMargins extents;
    QSize designed;
    QRect client;
};

void PrintTo(const InFrame &p, std::ostream *os)
{
    *os << p.name;
}

class CentringInFrame : public testing::TestWithParam<InFrame>
{
};

TEST_P(CentringInFrame, PutsTheClientAreaWhereItsFrameIsCentredOnTheScreen)
{
    const InFrame &p = GetParam();
    EXPECT_EQ(CentredInFrame(p.screen, p.ratio, p.extents, p.designed), p.client);
}

// Extents are left, top, right, bottom in screen pixels; the rest in units.
INSTANTIATE_TEST_SUITE_P(
        Frames, CentringInFrame,
        testing::Values(
                // mutter's 39-pixel title bar: the 920 x 612 frame at 52, 78.
                InFrame{ "title_bar",
                         { 0, 0, 1024, 768 },
                         1,
                         { 0, 39, 0, 0 },
                         { 920, 573 },
                         { 52, 117, 920, 573 } },
                InFrame{ "no_frame",
                         { 0, 0, 1024, 768 },
                         1,
                         {},
                         { 920, 573 },
                         { 52, 97, 920, 573 } },
                // On the second screen, in openbox's frame.
                InFrame{ "second_screen",
                         { 1920, 0, 1280, 1024 },
                         1,
                         { 1, 20, 1, 5 },
                         { 922, 598 },
                         { 2099, 220, 922, 598 } },
                // 1023 x 767 pixels at least for 512 x 384 units: made 363 units tall, the frame
                // at 51, 1 in pixels, on the nearest units.
                InFrame{ "double_too_tall",
                         { 0, 0, 512, 384 },
                         2,
                         { 0, 39, 0, 0 },
                         { 460, 400 },
                         { 25, 20, 460, 363 } },
                // At 1.75 the frame fills the 768 pixels' height but one: centred, its client area
                // starts at pixel 6, which no unit gives. The nearest unit's pixel, 5, would put the
                // frame's top off the screen; unit 4, at pixel 7, keeps it on.
                InFrame{ "unit_keeps_the_frame_on",
                         { 0, 0, 585, 439 },
                         1.75,
                         { 1, 6, 1, 1 },
                         { 500, 434 },
                         { 42, 4, 500, 434 } }));

} // namespace
} // namespace trilines
