#include "controls/label_box.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace trilines {
namespace {

class LabelBoxTest : public testing::Test {
protected:
    LabelBoxTest() {
        parent.resize(200, 100);
        parent.setStyleSheet({});
        parent.setAutoFillBackground(true);
        parent.setPalette(QPalette(Qt::red));
        label = new LabelBox(&parent);
        label->setGeometry(10, 10, 25, 20);
    }

    QImage Shot() { return parent.grab().toImage(); }

    QWidget parent;
    LabelBox* label;
};

TEST_F(LabelBoxTest, AutoSizeTakesTheTextSizeInTheFinalFont) {
    label->setCaption("L2");
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setFontPixelSize(16);
    const QFontMetricsF metrics(label->font());
    EXPECT_EQ(label->size(), QSize(int(std::ceil(metrics.horizontalAdvance("L2"))),
                                   int(std::ceil(metrics.ascent()) + std::ceil(metrics.descent()))));
    EXPECT_EQ(label->pos(), QPoint(10, 10));
}

struct HeightCase {
    int pixelSize;
    bool bold;
    int height;
};

void PrintTo(const HeightCase& p, std::ostream* os) { *os << p.pixelSize << "px" << (p.bold ? " bold" : ""); }

class TextHeight : public testing::TestWithParam<HeightCase> {};

// Ascent and descent are each rounded up, as classic desktop text measures them; the window's
// strip and label sizes rest on these.
TEST_P(TextHeight, OfTheSubstituteFace) {
    QFont font("Liberation Sans");
    font.setPixelSize(GetParam().pixelSize);
    font.setBold(GetParam().bold);
    EXPECT_EQ(LabelBox::TextHeight(font), GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TextHeight,
                         testing::Values(HeightCase{11, false, 13}, HeightCase{11, true, 13},
                                         HeightCase{13, true, 15}, HeightCase{16, true, 19}));

TEST_F(LabelBoxTest, WithoutAutoSizeTheRectangleStays) {
    label->setAutoSize(false);
    label->setCaption("L1  ");
    label->setFontPixelSize(16);
    EXPECT_EQ(label->geometry(), QRect(10, 10, 25, 20));
}

TEST_F(LabelBoxTest, FillsItsWholeRectangleAndDrawsTheCaptionFromTheTopLeft) {
    label->setAutoSize(false);
    label->setCaption("L1  ");
    label->setFontPixelSize(16);
    const QImage shot = Shot();
    int dark = 0;
    int darkRight = 0;
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 35; ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            ASSERT_NE(pixel, QColor(Qt::red)) << x << "," << y << " shows what lies beneath";
            if (pixel.lightness() < 128) {
                ++dark;
                darkRight = std::max(darkRight, x);
            }
        }
    EXPECT_GT(dark, 20) << "the caption is drawn";
    EXPECT_LT(darkRight, 10 + QFontMetrics(label->font()).horizontalAdvance("L1"))
        << "trailing spaces draw nothing";
    EXPECT_EQ(shot.pixelColor(34, 29), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(35, 30), QColor(Qt::red)) << "nothing outside the box";
}

TEST_F(LabelBoxTest, NeverTakesTheFocus) {
    EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
}

}  // namespace
}  // namespace trilines
