#include "controls/readable_colour.h"

#include <QColor>

#include <gtest/gtest.h>

#include <ostream>

namespace trilines {
namespace {

struct ContrastCase
{
    QColor one, other;
    double ratio;
};

void PrintTo(const ContrastCase &c, std::ostream *out)
{
    *out << c.one.name().mid(1).toStdString() << " on " << c.other.name().mid(1).toStdString();
}

class Contrast : public testing::TestWithParam<ContrastCase>
{
};

// Worked out by hand from WCAG 2's relative luminance.
TEST_P(Contrast, IsWcagsRatio)
{
    EXPECT_NEAR(ContrastRatio(GetParam().one, GetParam().other), GetParam().ratio, 0.005);
    EXPECT_NEAR(ContrastRatio(GetParam().other, GetParam().one), GetParam().ratio, 0.005);
}

INSTANTIATE_TEST_SUITE_P(
        Colours, Contrast,
        testing::Values(ContrastCase{ Qt::black, Qt::white, 21.0 },
                        ContrastCase{ QColor(80, 80, 80), QColor(80, 80, 80), 1.0 },
                        // The credit line's blue on white and on the light window background.
                        ContrastCase{ Qt::blue, Qt::white, 8.59 },
                        ContrastCase{ Qt::blue, QColor(239, 239, 239), 7.47 },
                        // Breeze Dark's window background.
                        ContrastCase{ Qt::blue, QColor(42, 46, 50), 1.59 },
                        ContrastCase{ QColor(252, 252, 252), QColor(255, 255, 221), 1.01 }));

TEST(ReadableOn, KeepsWhatReadsAndTakesTheOtherWhereItDoesNot)
{
    EXPECT_EQ(ReadableOn(Qt::white, QColor(35, 38, 41), Qt::black), QColor(35, 38, 41));
    EXPECT_EQ(ReadableOn(Qt::white, QColor(252, 252, 252), Qt::black), QColor(Qt::black));
    // Just below the floor: grey 119 on white is 4.48.
    EXPECT_EQ(ReadableOn(Qt::white, QColor(119, 119, 119), Qt::black), QColor(Qt::black));
    EXPECT_EQ(ReadableOn(Qt::white, QColor(118, 118, 118), Qt::black), QColor(118, 118, 118));
}

TEST(ReadableShade, IsTheColourWhereItReads)
{
    EXPECT_EQ(ReadableShade(Qt::blue, QColor(239, 239, 239)), QColor(Qt::blue));
}

TEST(ReadableShade, IsTheNearestShadeThatReadsOnDarkAndOnNearBlueBackgrounds)
{
    for (const QColor &background :
         { QColor(32, 35, 38), QColor(Qt::black), QColor(53, 53, 53), QColor(0, 0, 160) }) {
        SCOPED_TRACE(background.name().toStdString());
        const QColor shade = ReadableShade(Qt::blue, background);
        EXPECT_GE(ContrastRatio(shade, background), ReadableContrast);
        // Still plainly a blue, lightened toward white only as far as needed: white itself and
        // the pale blues near it read on these too.
        EXPECT_EQ(shade.blue(), 255);
        EXPECT_EQ(shade.red(), shade.green());
        EXPECT_LT(shade.red(), 200);
    }
}

TEST(ReadableShade, OnMiddleGreyReadsAndIsAtLeastAsStarkAsTheColour)
{
    const QColor grey(118, 118, 118);
    const QColor shade = ReadableShade(Qt::blue, grey);
    EXPECT_GE(ContrastRatio(shade, grey), ContrastRatio(Qt::blue, grey));
    EXPECT_GE(ContrastRatio(shade, grey), 4.5);
}

} // namespace
} // namespace trilines
