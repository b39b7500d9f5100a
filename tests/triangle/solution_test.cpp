/*
 * Tests the numbers behind the report before any text is made from them. One table checks the
 * verdict, s and a of SolveTriangle against exact fractions and long decimal heights. A second
 * puts zeros in different places and expects an invalid result with both values 0. The last checks
 * that Truncate cuts toward zero without losing long double precision.
 */
#include "triangle/solution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <ostream>

namespace trilines {
namespace {

// For a valid row the fraction is (L2² + L1² - L3²) / (2 * L1), so 200, 150, 150 stands as 40000 /
// 400 = 100.
struct SolutionCase
{
    Lengths lengths;
    bool valid;
    // s as the exact fraction sNumerator / sDenominator; the result must be its nearest long
    // double, which a double-precision evaluation misses.
    long double sNumerator;
    // Invalid rows use 1 here, so that the expected s is 0 without a division by zero, even when
    // the base is 0.
    long double sDenominator;
    long double a; // exact a, correct to more digits than long double holds
};

std::ostream &operator<<(std::ostream &out, const SolutionCase &c)
{
    return out << c.lengths.L1 << ", " << c.lengths.L2 << ", " << c.lengths.L3;
}

class SolveTriangleTest : public testing::TestWithParam<SolutionCase>
{
};

TEST_P(SolveTriangleTest, GivesVerdictAndApexInExtendedPrecision)
{
    const SolutionCase &c = GetParam();
    const TriangleSolution solution = SolveTriangle(c.lengths);

    EXPECT_EQ(solution.Valid, c.valid);
    // Exact equality is fair: the numerator is a whole number held without rounding, and halving
    // is exact in binary, so dividing by L1 and then by 2 rounds once, just like this single
    // division.
    EXPECT_EQ(solution.S, c.sNumerator / c.sDenominator);
    const long double ulp = std::nextafter(c.a, std::numeric_limits<long double>::infinity()) - c.a;
    if (c.valid)
        EXPECT_NEAR(solution.A, c.a, 2 * ulp);
    else
        EXPECT_EQ(solution.A, 0.0L);
}

// The rows 50, 210, 250 and 50, 250, 210 are mirror images: the height is the same, and s goes
// from -159 to 50 + 159 = 209. 3, 4, 5 has its right angle at the origin, so s is 0 although the
// triangle is valid.
INSTANTIATE_TEST_SUITE_P(
        EdgeCases, SolveTriangleTest,
        testing::Values(
                SolutionCase{
                        { 200, 150, 150 }, true, 40000, 400, 111.8033988749894848204586834365638L },
                SolutionCase{ { 200, 100, 100 }, false, 0, 1, 0 },
                SolutionCase{ { 300, 100, 100 }, false, 0, 1, 0 },
                SolutionCase{ { 1, 1, 1 }, true, 1, 2, 0.8660254037844386467637231707529362L },
                SolutionCase{ { 3, 4, 5 }, true, 0, 6, 4 },
                SolutionCase{ { 5, 3, 4 }, true, 18, 10, 2.4L },
                SolutionCase{
                        { 50, 210, 250 }, true, -15900, 100, 137.1823603820841099905692426224282L },
                SolutionCase{
                        { 50, 250, 210 }, true, 20900, 100, 137.1823603820841099905692426224282L },
                SolutionCase{ { 1, 250, 250 }, true, 1, 2, 249.9994999994999989999974999930000L },
                SolutionCase{ { 300, 250, 250 }, true, 90000, 600, 200 },
                SolutionCase{
                        { 200, 151, 150 }, true, 40301, 400, 112.4719242466758901499320186731165L },
                SolutionCase{ { 0, 150, 150 }, false, 0, 1, 0 }));

// Holds no expected values, because the outcome is the same for all rows.
struct ZeroLengthCase
{
    Lengths lengths;
};

std::ostream &operator<<(std::ostream &out, const ZeroLengthCase &c)
{
    return out << c.lengths.L1 << ", " << c.lengths.L2 << ", " << c.lengths.L3;
}

class ZeroLengthTest : public testing::TestWithParam<ZeroLengthCase>
{
};

// Both values are compared with 0 as well, since a zero base that got past the verdict would be
// divided by and give infinity or NaN.
TEST_P(ZeroLengthTest, IsNeverATriangle)
{
    const TriangleSolution solution = SolveTriangle(GetParam().lengths);
    EXPECT_FALSE(solution.Valid);
    EXPECT_EQ(solution.S, 0.0L);
    EXPECT_EQ(solution.A, 0.0L);
}

// With one length 0, the longest side is at least half the sum: 150, 0, 150 compares 150 < 150,
// which is false. Three zeros fail in the same way with 0 < 0.
INSTANTIATE_TEST_SUITE_P(
        AnyPosition, ZeroLengthTest,
        testing::Values(ZeroLengthCase{ { 0, 150, 150 } }, ZeroLengthCase{ { 0, 1, 1 } },
                        ZeroLengthCase{ { 150, 0, 150 } }, ZeroLengthCase{ { 150, 150, 0 } },
                        ZeroLengthCase{ { 1, 0, 1 } }, ZeroLengthCase{ { 0, 0, 0 } }));

// The expected result is a 64-bit integer because the largest row has more digits than a double
// can hold.
struct TruncateCase
{
    long double value;
    std::int64_t whole;
};

std::ostream &operator<<(std::ostream &out, const TruncateCase &c)
{
    return out << std::setprecision(21) << c.value;
}

class TruncateTest : public testing::TestWithParam<TruncateCase>
{
};

// The parameter is passed on as a long double, so any loss of precision would have to come from
// Truncate itself.
TEST_P(TruncateTest, GoesTowardZero)
{
    EXPECT_EQ(Truncate(GetParam().value), GetParam().whole);
}

// Negative rows tell truncation from flooring: -158.6 must give -158, not -159, and -0.4 must give
// 0. The row just below 1 would round to 1 as a double and then give 1 instead of 0.
INSTANTIATE_TEST_SUITE_P(
        Values, TruncateTest,
        testing::Values(TruncateCase{ 111.803L, 111 }, TruncateCase{ 0.866L, 0 },
                        TruncateCase{ -158.6L, -158 }, TruncateCase{ -0.4L, 0 },
                        TruncateCase{ 249.9994L, 249 }, TruncateCase{ -159, -159 },
                        TruncateCase{ 0.9999999999999999999L, 0 },
                        // Needs all 64 mantissa bits: a detour through double would round it up.
                        TruncateCase{ 4611686018427388927.5L, 4611686018427388927 }));

} // namespace
} // namespace trilines
