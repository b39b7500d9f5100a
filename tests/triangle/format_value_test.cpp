#include "triangle/report.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cstdlib>
#include <iomanip>
#include <ostream>
#include <string>

namespace trilines {
namespace {

struct ValueCase
{
    long double value;
    const char *text;
};

std::ostream &operator<<(std::ostream &out, const ValueCase &c)
{
    return out << std::setprecision(21) << c.value;
}

class FormatValueTest : public testing::TestWithParam<ValueCase>
{
};

TEST_P(FormatValueTest, RoundsTheDecimalDigitsHalfAwayFromZero)
{
    EXPECT_EQ(FormatValue(GetParam().value, "."), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
        Table, FormatValueTest,
        testing::Values(ValueCase{ 100, "100.0" },
                        ValueCase{ 111.8033988749894848204586834365638L, "111.8" },
                        ValueCase{ 100.25L, "100.3" }, ValueCase{ -100.25L, "-100.3" },
                        ValueCase{ 97.25L, " 97.3" }, ValueCase{ -6.25L, " -6.3" },
                        ValueCase{ 4.35L, "  4.4" }, ValueCase{ 0.5L, "  0.5" },
                        ValueCase{ 0, "  0.0" }, ValueCase{ -0.025L, "  0.0" },
                        ValueCase{ -1.0L / 24, "  0.0" }, ValueCase{ -0.05L, " -0.1" },
                        ValueCase{ -18.95L, "-19.0" }, ValueCase{ -159, "-159.0" },
                        ValueCase{ 249.9994999994999989999974999930000L, "250.0" }));

INSTANTIATE_TEST_SUITE_P(
        Edges, FormatValueTest,
        testing::Values(
                ValueCase{ -0.0L, "  0.0" }, ValueCase{ 99.96L, "100.0" },
                ValueCase{ 9.95L, " 10.0" }, ValueCase{ 0.05L, "  0.1" },
                ValueCase{ 0.04L, "  0.0" }, ValueCase{ 1e-30L, "  0.0" },
                ValueCase{ -1e-30L, "  0.0" },
                // Only 18 digits take part: the first rounds to 0.0500…, the second stays below the half.
                ValueCase{ 0.04999999999999999999L, "  0.1" },
                ValueCase{ 0.0499999999999999L, "  0.0" },
                // Ties at the 18th digit go to the even neighbour before the tenths are rounded.
                ValueCase{ 1000000000000000005.0L, "1000000000000000000.0" },
                ValueCase{ 1000000000000000015.0L, "1000000000000000020.0" },
                ValueCase{ -1e25L, "-10000000000000000000000000.0" }));

struct SeparatorCase
{
    const char *separator;
    const char *shown;
};

std::ostream &operator<<(std::ostream &out, const SeparatorCase &c)
{
    out << '"';
    for (const char *byte = c.separator; *byte; ++byte)
        out << "\\x" << std::hex << std::uppercase << unsigned(static_cast<unsigned char>(*byte));
    return out << '"';
}

class SeparatorTest : public testing::TestWithParam<SeparatorCase>
{
};

TEST_P(SeparatorTest, TakesOneCharacterOfTheFieldWhateverItsByteLength)
{
    const std::string shown = GetParam().shown;
    EXPECT_EQ(FormatValue(0.5L, GetParam().separator), "  0" + shown + "5");
    EXPECT_EQ(FormatValue(-6.25L, GetParam().separator), " -6" + shown + "3");
    EXPECT_EQ(FormatValue(-100.25L, GetParam().separator), "-100" + shown + "3");
}

INSTANTIATE_TEST_SUITE_P(
        Characters, SeparatorTest,
        testing::Values(SeparatorCase{ ",", "," },
                        SeparatorCase{ "\u00B7", "\xC2\xB7" }, // middle dot
                        SeparatorCase{ "\u066B", "\xD9\xAB" }, // Arabic decimal separator
                        SeparatorCase{ "\u2396", "\xE2\x8E\x96" }, // decimal separator key symbol
                        SeparatorCase{ "\U0010FFFF", "\xF4\x8F\xBF\xBF" },
                        // A value without its decimal point would read ten times too large.
                        SeparatorCase{ "", "." }));

TEST(SeveralCharacterSeparator, TakesAsManyCharactersOfTheField)
{
    EXPECT_EQ(FormatValue(0.5L, "::"), " 0::5");
    EXPECT_EQ(FormatValue(0.5L, "\u066B\u066B"), " 0\u066B\u066B5");
    EXPECT_EQ(FormatValue(-6.25L, "::"), "-6::3");
}

// The GUI toolkit sets the C locale from the environment; the digits must not follow it.
class CommaLocaleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (std::setlocale(LC_ALL, "de_DE.UTF-8"))
            return;
        const std::string directory = testing::TempDir() + "trilines-locales";
        // Compiled locales are in the machine's byte order; named, so that a test run through an
        // emulator (s390x under qemu-user) gets its own even from the build machine's localedef.
        const std::string byteOrder =
                std::endian::native == std::endian::big ? "--big-endian" : "--little-endian";
        const std::string command = "mkdir -p '" + directory + "' && localedef " + byteOrder
                + " -i de_DE -f UTF-8 '" + directory + "/de_DE.UTF-8' >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0) {
            setenv("LOCPATH", directory.c_str(), 1);
            if (std::setlocale(LC_ALL, "de_DE.UTF-8"))
                return;
        }
        GTEST_SKIP() << "no locale with a decimal comma can be set up";
    }

    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(CommaLocaleTest, DoesNotChangeTheText)
{
    char probe[8];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    ASSERT_STREQ(probe, "0,5");

    EXPECT_EQ(FormatValue(100.25L, "."), "100.3");
    EXPECT_EQ(FormatValue(-18.95L, "."), "-19.0");
    const Report report = BuildReport({ 1000, 250, 250 }, { false, 0, 0 }, ".");
    EXPECT_EQ(report[1], "     L1=1000");
}

} // namespace
} // namespace trilines
