/*
 * Renders a LabelBox on a red parent to check that it keeps its given rectangle, paints all of it,
 * and draws its caption from the left without visible trailing spaces. The box covers columns 10
 * to 34 and rows 10 to 29 of the parent, and any red inside that range is a gap.
 */
#include "controls/label_box.h"

#include "tests/controls/control_on_red_parent.h"

#include <QFontMetrics>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

namespace trilines {
namespace {

class LabelBoxTest : public test::OnRedParent<LabelBox>
{
protected:
    LabelBoxTest() : OnRedParent({ 200, 100 }, { 10, 10, 25, 20 }), label(control) { }

    // font() gives a constant reference, so the size is changed on a copy and set back; the
    // label's other font properties stay.
    void SetPixelSize(int pixels)
    {
        QFont sized = label->font();
        sized.setPixelSize(pixels);
        label->setFont(sized);
    }

    LabelBox *label;
};

// The caption in the substitute face is smaller than the box the layout gives the label.
TEST_F(LabelBoxTest, KeepsItsRectangleWhateverTheCaptionAndFont)
{
    label->setText("L2");
    SetPixelSize(16);
    label->setText("L1  ");
    EXPECT_EQ(label->geometry(), QRect(10, 10, 25, 20));
}

TEST_F(LabelBoxTest, FillsItsWholeRectangleAndDrawsTheCaptionFromTheTopLeft)
{
    label->setText("L1  ");
    SetPixelSize(16);
    const QImage shot = Shot();
    int dark = 0;
    int darkRight = 0;
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 35; ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            ASSERT_NE(pixel, QColor(Qt::red)) << x << "," << y << " shows what lies beneath";
            if (pixel.lightness() < 128) {
                ++dark;
                // Tracks the rightmost dark column, which must stay left of where "L1" ends when
                // it starts at the box's left edge, column 10.
                darkRight = std::max(darkRight, x);
            }
        }
    EXPECT_GT(dark, 20) << "the caption is drawn";
    EXPECT_LT(darkRight, 10 + QFontMetrics(label->font()).horizontalAdvance("L1"))
            << "trailing spaces draw nothing";
    // (34, 29) is the last pixel inside the box and (35, 30) the first one diagonally outside it.
    EXPECT_EQ(shot.pixelColor(34, 29), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(35, 30), QColor(Qt::red)) << "nothing outside the box";
}

TEST_F(LabelBoxTest, NeverTakesTheFocus)
{
    EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
}

} // namespace
} // namespace trilines
