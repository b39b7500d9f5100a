#include "controls/link_strip.h"

#include <QFontMetrics>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

namespace trilines {
namespace {

class LinkStripTest : public testing::Test {
protected:
    LinkStripTest() {
        parent.resize(400, 100);
        strip = new LinkStrip(&parent);
        strip->setGeometry(0, 50, 400, 17);
        strip->setCaption("Made by us");
        strip->setAlignment(Qt::AlignHCenter);
        QObject::connect(strip, &LinkStrip::OnClick, strip, [this](QObject* sender) {
            EXPECT_EQ(sender, strip);
            ++clicks;
        });
        parent.show();
    }

    QWidget parent;
    LinkStrip* strip;
    int clicks = 0;
};

struct Gesture {
    const char* name;
    Qt::MouseButton button;
    QPoint press;    // in the strip's coordinates
    QPoint release;
    int clicks;
};

void PrintTo(const Gesture& p, std::ostream* os) { *os << p.name; }

class LinkStripGesture : public LinkStripTest, public testing::WithParamInterface<Gesture> {};

TEST_P(LinkStripGesture, ClicksOnPressAndReleaseInside) {
    const Gesture& gesture = GetParam();
    QTest::mousePress(strip, gesture.button, {}, gesture.press);
    QTest::mouseMove(strip, gesture.release);
    QTest::mouseRelease(strip, gesture.button, {}, gesture.release);
    EXPECT_EQ(clicks, gesture.clicks);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, LinkStripGesture,
    testing::Values(Gesture{"OnTheText", Qt::LeftButton, {200, 8}, {200, 8}, 1},
                    Gesture{"FarLeftOfTheText", Qt::LeftButton, {1, 8}, {1, 8}, 1},
                    Gesture{"FarRight", Qt::LeftButton, {398, 16}, {398, 16}, 1},
                    Gesture{"MovedAlongTheStrip", Qt::LeftButton, {5, 3}, {390, 12}, 1},
                    Gesture{"ReleasedAbove", Qt::LeftButton, {200, 8}, {200, -3}, 0},
                    Gesture{"ReleasedBelow", Qt::LeftButton, {200, 8}, {200, 17}, 0},
                    Gesture{"RightButton", Qt::RightButton, {200, 8}, {200, 8}, 0},
                    Gesture{"MiddleButton", Qt::MiddleButton, {200, 8}, {200, 8}, 0}),
    [](const testing::TestParamInfo<Gesture>& info) { return info.param.name; });

TEST_F(LinkStripTest, ReleaseWithoutAPressInsideIsNoClick) {
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(200, 8));
    EXPECT_EQ(clicks, 0);
}

// A double click arrives as press, release, double-click press, release.
TEST_F(LinkStripTest, DoubleClickAsksOnce) {
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(200, 8));
    QTest::mouseDClick(strip, Qt::LeftButton, {}, QPoint(200, 8));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(200, 8));
    EXPECT_EQ(clicks, 1);
}

TEST_F(LinkStripTest, HandCursorAndNoFocusOverTheWholeStrip) {
    strip->setCursor(Qt::PointingHandCursor);
    EXPECT_EQ(strip->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(strip->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(strip->childAt(1, 1), nullptr) << "no child takes part of the strip";
}

TEST_F(LinkStripTest, AutoSizeHeightIsTheTextHeightPlusFour) {
    QFont bold("Liberation Sans");
    bold.setBold(true);
    strip->setFont(bold);
    strip->setFontPixelSize(11);
    EXPECT_EQ(strip->height(), LinkStrip::TextHeight(strip->font()) + 4);
    EXPECT_EQ(strip->height(), 17);
    EXPECT_EQ(strip->width(), 400);
}

struct HeightCase {
    int pixelSize;
    bool bold;
    int height;
};

void PrintTo(const HeightCase& p, std::ostream* os) { *os << p.pixelSize << "px" << (p.bold ? " bold" : ""); }

class TextHeight : public testing::TestWithParam<HeightCase> {};

// Ascent and descent are each rounded up, as classic desktop text measures them; the credit
// strip's height rests on them.
TEST_P(TextHeight, OfTheSubstituteFace) {
    QFont font("Liberation Sans");
    font.setPixelSize(GetParam().pixelSize);
    font.setBold(GetParam().bold);
    EXPECT_EQ(LinkStrip::TextHeight(font), GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TextHeight,
                         testing::Values(HeightCase{11, false, 13}, HeightCase{11, true, 13},
                                         HeightCase{13, true, 15}, HeightCase{16, true, 19}));

}  // namespace
}  // namespace trilines
