#include "triangle/report.h"

#include "tests/triangle/extended_printer.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cstdlib>
#include <ostream>
#include <string>

namespace trilines {
namespace {

// Values that a double cannot hold, made exactly or rounded once, as a literal would be.
Extended Quotient(double numerator, double denominator)
{
    return Extended(numerator) / Extended(denominator);
}

struct ValueCase
{
    Extended value;
    const char *text;
};

std::ostream &operator<<(std::ostream &out, const ValueCase &c)
{
    PrintTo(c.value, &out);
    return out;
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
        testing::Values(
                ValueCase{ Extended(100), "100.0" },
                ValueCase{ Sqrt(Extended(12500)), "111.8" }, // 111.80339887…
                ValueCase{ Extended(100.25), "100.3" }, ValueCase{ Extended(-100.25), "-100.3" },
                ValueCase{ Extended(97.25), " 97.3" }, ValueCase{ Extended(-6.25), " -6.3" },
                ValueCase{ Quotient(435, 100), "  4.4" }, ValueCase{ Extended(0.5), "  0.5" },
                ValueCase{ Extended(0), "  0.0" }, ValueCase{ Extended(-0.025), "  0.0" },
                ValueCase{ Quotient(-1, 24), "  0.0" }, ValueCase{ Quotient(-5, 100), " -0.1" },
                ValueCase{ Quotient(-1895, 100), "-19.0" }, ValueCase{ Extended(-159), "-159.0" },
                ValueCase{ Sqrt(Extended(62499.75)), "250.0" })); // 249.99949999…

INSTANTIATE_TEST_SUITE_P(
        Edges, FormatValueTest,
        testing::Values(
                ValueCase{ Extended(-0.0), "  0.0" }, ValueCase{ Quotient(9996, 100), "100.0" },
                ValueCase{ Quotient(995, 100), " 10.0" }, ValueCase{ Quotient(5, 100), "  0.1" },
                ValueCase{ Quotient(4, 100), "  0.0" }, ValueCase{ Extended(1e-30), "  0.0" },
                ValueCase{ Extended(-1e-30), "  0.0" },
                // Only 18 digits take part: the first rounds to 0.0500…, the second stays below the
                // half. 5e18 - 1 takes 63 bits, exact in the extended format but not in a double.
                ValueCase{ (Extended(5e18) - Extended(1)) / Extended(1e20), "  0.1" },
                ValueCase{ Quotient(499999999999999, 1e16), "  0.0" },
                // Ties at the 18th digit go to the even neighbour before the tenths are rounded.
                ValueCase{ Extended(1e18) + Extended(5), "1000000000000000000.0" },
                ValueCase{ Extended(1e18) + Extended(15), "1000000000000000020.0" },
                ValueCase{ Extended(-1e18) * Extended(1e7), "-10000000000000000000000000.0" }));

// The expected text is kept apart from the input because the two differ when the separator is
// empty.
struct SeparatorCase
{
    const char *separator;
    const char *shown;
};

std::ostream &operator<<(std::ostream &out, const SeparatorCase &c)
{
    out << '"';
    // The cast to unsigned char comes first; where char is signed, a byte such as 0xC2 would
    // otherwise print as FFFFFFC2.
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
    EXPECT_EQ(FormatValue(Extended(0.5), GetParam().separator), "  0" + shown + "5");
    EXPECT_EQ(FormatValue(Extended(-6.25), GetParam().separator), " -6" + shown + "3");
    EXPECT_EQ(FormatValue(Extended(-100.25), GetParam().separator), "-100" + shown + "3");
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
    EXPECT_EQ(FormatValue(Extended(0.5), "::"), " 0::5");
    EXPECT_EQ(FormatValue(Extended(0.5), "\u066B\u066B"), " 0\u066B\u066B5");
    EXPECT_EQ(FormatValue(Extended(-6.25), "::"), "-6::3");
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

    // The locale belongs to the whole process, so it is reset to keep later tests from inheriting
    // the comma.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(CommaLocaleTest, DoesNotChangeTheText)
{
    char probe[8];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    ASSERT_STREQ(probe, "0,5");

    EXPECT_EQ(FormatValue(Extended(100.25), "."), "100.3");
    EXPECT_EQ(FormatValue(Quotient(-1895, 100), "."), "-19.0");
    const Report report = BuildReport({ 1000, 250, 250 }, { false, {}, {} }, ".");
    EXPECT_EQ(report[1], "     L1=1000");
}

} // namespace
} // namespace trilines
