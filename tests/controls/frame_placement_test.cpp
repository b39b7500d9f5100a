/*
 * Checks where the form is placed: first the centring rule alone, on screens given as parameters,
 * then a real form on the offscreen platform, shown, hidden, moved and shown again.
 */
#include "controls/form/form.h"
#include "controls/form/frame_placement.h"

#include <QGuiApplication>
#include <QScreen>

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
    EXPECT_EQ(FramePlacement::CentredTopLeft(GetParam().screen, GetParam().frame),
              GetParam().topLeft);
}

// On 1024 x 768 the frame goes to (1024 - 928) / 2 = 48 and (768 - 600) / 2 = 84; the odd 1025 x
// 769 drops the half pixel. On 800 x 600 the negative -64 becomes 0. The last screen starts at
// column 1920, which is added: 1920 + 179 = 2099.
INSTANTIATE_TEST_SUITE_P(
        Screens, CentringRule,
        testing::Values(Centring{ { 0, 0, 1024, 768 }, { 928, 600 }, { 48, 84 } },
                        Centring{ { 0, 0, 800, 600 }, { 928, 600 }, { 0, 0 } },
                        Centring{ { 0, 0, 1025, 769 }, { 928, 600 }, { 48, 84 } },
                        Centring{ { 1920, 0, 1280, 1024 }, { 922, 598 }, { 2099, 213 } }));

TEST(FormPlacement, FirstShowCentresTheWindowAndLaterShowsLeaveItWhereItIs)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 800, 800))
            << "the offscreen platform's screen";
    Form form;
    form.resize(920, 573);
    form.show();
    // With the platform's 2-pixel frame 924 x 577: too wide for the screen, so at its left edge,
    // and (800 - 577) / 2 from its top.
    EXPECT_EQ(form.frameGeometry(), QRect(0, 111, 924, 577));
    form.hide();
    // Away from the centred place, so that a second centring would show.
    form.move(5, 7);
    form.show();
    EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(5, 7));
}

} // namespace
} // namespace trilines
