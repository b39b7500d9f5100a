#include "controls/form/form.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace trilines {
namespace {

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
