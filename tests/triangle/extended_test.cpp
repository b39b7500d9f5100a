/*
 * Tests the Extended number type, whose values are a sign, a 64-bit significand and a power of
 * two. The first tests build values with FromParts and check the rounding of arithmetic, the
 * normal form and the ordering. Two tables then cover the ways out of the type: Truncate to a
 * whole number and ToDecimal to a string of digits. Their cases are printed through PrintTo, so a
 * failure shows the exact parts of the value.
 */
#include "tests/triangle/extended_printer.h"
#include "triangle/extended.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace trilines {
namespace {

// The bit that is set in every normalised significand other than zero's.
constexpr std::uint64_t TopBit = std::uint64_t{ 1 } << 63;

TEST(ExtendedTest, KeepsSixtyFourBitsAndRoundsTiesToEven)
{
    // 2^64 - 1 and 2^64 - 2 need all 64 bits; adding a half lands exactly between neighbours.
    const Extended allOnes = Extended::FromParts(false, ~std::uint64_t{ 0 }, 0);
    // 2^64 - 2, an even significand; allOnes is its odd neighbour above.
    const Extended evenBelow = Extended::FromParts(false, ~std::uint64_t{ 1 }, 0);
    // The tie lies between the odd 2^64 - 1 and 2^64. It goes up to 2^64, which needs a new
    // exponent and is written here as 1 · 2^64.
    EXPECT_EQ(allOnes + Extended(0.5), Extended::FromParts(false, 1, 64));
    // Neighbours are 1 apart at this size, so a half is a tie again, and this time the even one is
    // below.
    EXPECT_EQ(evenBelow + Extended(0.5), evenBelow);
    // Three quarters is past the middle, so it rounds up although the result is odd.
    EXPECT_EQ(evenBelow + Extended(0.75), allOnes);
    EXPECT_NE(allOnes - Extended(1), allOnes);
    // One third: the nearest value with 64 bits, 0xAAAA…AAAB · 2^-65, not a double's.
    EXPECT_EQ(Extended(1) / Extended(3), Extended::FromParts(false, 0xAAAAAAAAAAAAAAABu, -65));
    // The top bit counts 2^63, so an exponent of -63 puts the value between 1 and 2.
    EXPECT_EQ(Sqrt(Extended(2)), Extended::FromParts(false, 0xB504F333F9DE6484u, -63));
}

TEST(ExtendedTest, FromPartsNormalisesSoThatEqualValuesHaveEqualParts)
{
    // -3 · 2^4 is -48. Normalising moves the two bits of 3 up by 62 places, so the exponent falls
    // from 4 to -58 and the value stays the same.
    const Extended three = Extended::FromParts(true, 3, 4);
    EXPECT_TRUE(three.Negative());
    EXPECT_EQ(three.Significand(), 3 * (TopBit >> 1));
    EXPECT_EQ(three.Exponent(), 4 - 62);
    EXPECT_EQ(three, Extended(-48));
    // A double fills only the upper 53 of the 64 bits, so the lower 11 have to be zero.
    EXPECT_EQ(Extended(0.1).Significand() & 0x7FF, 0u); // a double's 53 bits, exactly
}

TEST(ExtendedTest, OrdersBySignThenMagnitudeWithBothZerosEqual)
{
    // Must stay in ascending order without duplicates, since the comparison of two indices serves
    // as the expected result for their values.
    const Extended values[] = { Extended(-1e300),  Extended(-2), Extended(-1.5),
                                Extended(-1e-300), Extended(0),  Extended(1e-300),
                                Extended(1.5),     Extended(2),  Extended(1e300) };
    for (std::size_t i = 0; i < std::size(values); ++i) {
        for (std::size_t j = 0; j < std::size(values); ++j)
            EXPECT_EQ(values[i] <=> values[j], i <=> j) << i << " against " << j;
    }
    // The two zeros compare equal although the sign of -0.0 is kept, as the third check shows.
    EXPECT_EQ(Extended(-0.0), Extended(0));
    EXPECT_FALSE(Extended(-0.0) < Extended(0));
    EXPECT_TRUE(Extended(-0.0).Negative());
    EXPECT_EQ(Extended(5) - Extended(5), Extended(0));
    EXPECT_FALSE((Extended(5) - Extended(5)).Negative()); // an exact cancellation gives +0
}

struct TruncateCase
{
    Extended value;
    std::int64_t whole;
};

// GoogleTest prints the parameter of a failing case with this.
std::ostream &operator<<(std::ostream &out, const TruncateCase &c)
{
    PrintTo(c.value, &out);
    return out;
}

class TruncateTest : public testing::TestWithParam<TruncateCase>
{
};

TEST_P(TruncateTest, GoesTowardZeroAndStopsAtTheLimits)
{
    EXPECT_EQ(Truncate(GetParam().value), GetParam().whole);
}

constexpr auto Largest = std::numeric_limits<std::int64_t>::max();
constexpr auto Smallest = std::numeric_limits<std::int64_t>::min();

// Sqrt(62499.75) is just under 250 and must give 249, not be rounded up. All ones with exponent -1
// is 2^63 - 0.5, which truncates to exactly the largest value. 2^63 itself no longer fits and
// stops there too, whereas -2^63 is exactly the smallest value and anything below stops at it.
INSTANTIATE_TEST_SUITE_P(
        Table, TruncateTest,
        testing::Values(
                TruncateCase{ Sqrt(Extended(12500)), 111 }, TruncateCase{ Sqrt(Extended(0.75)), 0 },
                TruncateCase{ Extended(-158.6), -158 }, TruncateCase{ Extended(-0.4), 0 },
                TruncateCase{ Extended(-159), -159 }, TruncateCase{ Sqrt(Extended(62499.75)), 249 },
                TruncateCase{ Extended(0), 0 }, TruncateCase{ Extended(1e-300), 0 },
                TruncateCase{ Extended::FromParts(false, ~std::uint64_t{ 0 }, -1), Largest },
                TruncateCase{ Extended::FromParts(false, TopBit, 0), Largest },
                TruncateCase{ Extended::FromParts(true, TopBit, 0), Smallest },
                TruncateCase{ Extended::FromParts(true, TopBit + 1, 0), Smallest },
                TruncateCase{ Extended(-1e300), Smallest }));

// The digits carry no sign or point; the exponent is the power of ten of the first one, so
// "10025…" with 2 reads 1.0025… · 10^2.
struct DecimalCase
{
    Extended value;
    int count;
    const char *digits;
    int exponent;
};

std::ostream &operator<<(std::ostream &out, const DecimalCase &c)
{
    PrintTo(c.value, &out);
    return out << " to " << c.count << " digits";
}

class ToDecimalTest : public testing::TestWithParam<DecimalCase>
{
};

TEST_P(ToDecimalTest, RoundsTheExactValueToNearestWithTiesToEven)
{
    const Extended::Decimal decimal = GetParam().value.ToDecimal(GetParam().count);
    EXPECT_EQ(decimal.digits, GetParam().digits);
    // Zero gives no digits, and its exponent is then left unchecked.
    if (!decimal.digits.empty()) {
        EXPECT_EQ(decimal.exponent, GetParam().exponent);
    }
}

// 0.125 lies midway between 0.12 and 0.13, and 0.375 midway between 0.37 and 0.38; both are exact
// in binary, so they are true ties. 999.96 to four digits carries through every nine, which raises
// the exponent from 2 to 3 while the count stays at four.
INSTANTIATE_TEST_SUITE_P(
        Table, ToDecimalTest,
        testing::Values(DecimalCase{ Extended(0), 18, "", 0 },
                        DecimalCase{ Extended(-100.25), 18, "100250000000000000", 2 },
                        DecimalCase{ Extended(0.125), 2, "12", -1 }, // a tie, to the even 2
                        DecimalCase{ Extended(0.375), 2, "38", -1 }, // a tie, to the even 8
                        DecimalCase{ Extended(1) / Extended(3), 18, "333333333333333333", -1 },
                        // 0.1 as a double is 0.1000000000000000055511…
                        DecimalCase{ Extended(0.1), 18, "100000000000000006", -1 },
                        DecimalCase{ Extended(999.96), 4, "1000", 3 }));

} // namespace
} // namespace trilines
