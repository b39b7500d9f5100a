/*
 * Sends mouse events to a LinkStrip and counts its OnClick signals, to check that a left press and
 * release inside the strip make one click wherever the text is. The fixture connects the counter
 * and shows the parent before each test body runs. A table of gestures covers buttons and
 * positions; separate tests cover a lone release, a double click, and the cursor over the strip
 * and beside it.
 */
#include "controls/link_strip.h"

#include <QFontMetrics>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <ostream>

namespace trilines {
namespace {

class LinkStripTest : public testing::Test
{
protected:
    LinkStripTest()
    {
        parent.resize(400, 100);
        strip = new LinkStrip(&parent);
        // The strip spans the parent's full width and rows 50 to 66, so its own rows are 0 to 16.
        strip->setGeometry(0, 50, 400, 17);
        strip->setText("Made by us");
        strip->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        QObject::connect(strip, &LinkStrip::OnClick, strip, [this](QObject *sender) {
            EXPECT_EQ(sender, strip);
            ++clicks;
        });
        parent.show();
    }

    QWidget parent;
    LinkStrip *strip;
    int clicks = 0;
};

struct Gesture
{
    const char *name;
    Qt::MouseButton button;
    QPoint press; // in the strip's coordinates
    QPoint release;
    int clicks;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in failure
// messages instead of the raw bytes.
void PrintTo(const Gesture &p, std::ostream *os)
{
    *os << p.name;
}

class LinkStripGesture : public LinkStripTest, public testing::WithParamInterface<Gesture>
{
};

TEST_P(LinkStripGesture, ClicksOnPressAndReleaseInside)
{
    const Gesture &gesture = GetParam();
    // Positions are relative to the strip even when outside it: a release at row -3 is above, and
    // one at row 17 is just past the last row, 16.
    QTest::mousePress(strip, gesture.button, {}, gesture.press);
    QTest::mouseMove(strip, gesture.release);
    QTest::mouseRelease(strip, gesture.button, {}, gesture.release);
    EXPECT_EQ(clicks, gesture.clicks);
}

INSTANTIATE_TEST_SUITE_P(
        Gestures, LinkStripGesture,
        testing::Values(Gesture{ "OnTheText", Qt::LeftButton, { 200, 8 }, { 200, 8 }, 1 },
                        Gesture{ "FarLeftOfTheText", Qt::LeftButton, { 1, 8 }, { 1, 8 }, 1 },
                        Gesture{ "FarRight", Qt::LeftButton, { 398, 16 }, { 398, 16 }, 1 },
                        Gesture{ "MovedAlongTheStrip", Qt::LeftButton, { 5, 3 }, { 390, 12 }, 1 },
                        Gesture{ "ReleasedAbove", Qt::LeftButton, { 200, 8 }, { 200, -3 }, 0 },
                        Gesture{ "ReleasedBelow", Qt::LeftButton, { 200, 8 }, { 200, 17 }, 0 },
                        Gesture{ "RightButton", Qt::RightButton, { 200, 8 }, { 200, 8 }, 0 },
                        Gesture{ "MiddleButton", Qt::MiddleButton, { 200, 8 }, { 200, 8 }, 0 }),
        [](const testing::TestParamInfo<Gesture> &info) { return info.param.name; });

TEST_F(LinkStripTest, ReleaseWithoutAPressInsideIsNoClick)
{
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(200, 8));
    EXPECT_EQ(clicks, 0);
}

// A double click arrives as press, release, double-click press, release.
TEST_F(LinkStripTest, DoubleClickAsksOnce)
{
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(200, 8));
    QTest::mouseDClick(strip, Qt::LeftButton, {}, QPoint(200, 8));
    // Ends the double-click press. The one click counted comes from mouseClick(), so neither this
    // release nor the double click may add another.
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(200, 8));
    EXPECT_EQ(clicks, 1);
}

// The cursor the window shows as the pointer passes over the strip, text or not, and off it.
TEST_F(LinkStripTest, HandCursorAndNoFocusOverTheWholeStrip)
{
    strip->setCursor(Qt::PointingHandCursor);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    const auto shownOver = [this](QPoint at) {
        QTest::mouseMove(&parent, at);
        // Read from the native window, which shows the cursor in effect under the pointer, not
        // just the one stored in the strip. windowHandle() is null until the window has been
        // created, which the fixture's show() does.
        return parent.windowHandle()->cursor().shape();
    };
    for (const QPoint at : { QPoint(200, 58), QPoint(0, 50), QPoint(399, 66), QPoint(3, 60) }) {
        // Leaving the strip before each point makes the hand cursor the result of a new entry, not
        // a leftover from the point before. (0, 50) and (399, 66) are the strip's opposite
        // corners.
        EXPECT_EQ(shownOver(QPoint(200, 30)), Qt::ArrowCursor) << "above the strip";
        EXPECT_EQ(shownOver(at), Qt::PointingHandCursor) << at.x() << "," << at.y();
    }
    // Row 67 is 50 + 17, the first row below the strip.
    EXPECT_EQ(shownOver(QPoint(200, 67)), Qt::ArrowCursor) << "below the strip";
    EXPECT_EQ(strip->childAt(1, 1), nullptr) << "no child takes part of the strip";
    EXPECT_EQ(strip->focusPolicy(), Qt::NoFocus);
}

} // namespace
} // namespace trilines
