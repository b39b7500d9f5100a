#include "triangle/solution.h"

#include "tests/triangle/extended_printer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace trilines {
namespace {

struct SolutionCase
{
    Lengths lengths;
    bool valid;
    // s as the exact fraction sNumerator / (2 L1); the result must be its nearest extended value,
    // which a double-precision evaluation misses.
    double sNumerator;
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
    if (!c.valid) {
        EXPECT_EQ(solution.S, Extended(0));
        EXPECT_EQ(solution.A, Extended(0));
        return;
    }
    const double l1 = c.lengths.L1;
    const double m = c.sNumerator;
    EXPECT_EQ(solution.S, Extended(m) / Extended(2 * l1));
    // a = sqrt(4 L1² L2² - m²) / (2 L1): the radicand is a whole number, exact in a double, so
    // the reference is only rounded twice.
    const Extended exactA =
            Sqrt(Extended(4 * l1 * l1 * c.lengths.L2 * c.lengths.L2 - m * m)) / Extended(2 * l1);
    const Extended twoUlps = Extended(std::ldexp(2.0, exactA.Exponent()));
    EXPECT_LE(solution.A, exactA + twoUlps);
    EXPECT_GE(solution.A, exactA - twoUlps);
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, SolveTriangleTest,
                         testing::Values(SolutionCase{ { 200, 150, 150 }, true, 40000 },
                                         SolutionCase{ { 200, 100, 100 }, false, 0 },
                                         SolutionCase{ { 300, 100, 100 }, false, 0 },
                                         SolutionCase{ { 1, 1, 1 }, true, 1 },
                                         SolutionCase{ { 3, 4, 5 }, true, 0 },
                                         SolutionCase{ { 5, 3, 4 }, true, 18 },
                                         SolutionCase{ { 50, 210, 250 }, true, -15900 },
                                         SolutionCase{ { 50, 250, 210 }, true, 20900 },
                                         SolutionCase{ { 1, 250, 250 }, true, 1 },
                                         SolutionCase{ { 300, 250, 250 }, true, 90000 },
                                         SolutionCase{ { 200, 151, 150 }, true, 40301 },
                                         SolutionCase{ { 0, 150, 150 }, false, 0 }));

// What the report and the sketch print of the values: their extended results, not the nearest
// double, and the exact value wherever it has a finite binary form.
TEST(SolveTriangleValueTest, KeepsTheExtendedResultsOfTheFormula)
{
    const TriangleSolution inexact = SolveTriangle({ 200, 151, 150 });
    EXPECT_NE(inexact.S, Extended(100.7525)); // 100.7525 has no finite binary form
    EXPECT_EQ(inexact.S, Extended(40301) / Extended(400));
    EXPECT_EQ(SolveTriangle({ 300, 250, 250 }).A, Extended(200));
    EXPECT_EQ(SolveTriangle({ 3, 4, 5 }).A, Extended(4));
    EXPECT_EQ(SolveTriangle({ 200, 150, 150 }).A, Sqrt(Extended(12500)));
}

struct NoTriangleCase
{
    Lengths lengths;
};

std::ostream &operator<<(std::ostream &out, const NoTriangleCase &c)
{
    return out << c.lengths.L1 << ", " << c.lengths.L2 << ", " << c.lengths.L3;
}

class NoTriangleTest : public testing::TestWithParam<NoTriangleCase>
{
};

TEST_P(NoTriangleTest, IsNeverValidAndGivesZeros)
{
    const TriangleSolution solution = SolveTriangle(GetParam().lengths);
    EXPECT_FALSE(solution.Valid);
    EXPECT_EQ(solution.S, Extended(0));
    EXPECT_EQ(solution.A, Extended(0));
}

INSTANTIATE_TEST_SUITE_P(
        ZeroInAnyPosition, NoTriangleTest,
        testing::Values(NoTriangleCase{ { 0, 150, 150 } }, NoTriangleCase{ { 0, 1, 1 } },
                        NoTriangleCase{ { 150, 0, 150 } }, NoTriangleCase{ { 150, 150, 0 } },
                        NoTriangleCase{ { 1, 0, 1 } }, NoTriangleCase{ { 0, 0, 0 } }));

// No spin edit gives these; the x87 finds no triangle in them, and neither may we.
INSTANTIATE_TEST_SUITE_P(NotFinite, NoTriangleTest,
                         testing::Values(NoTriangleCase{ { INFINITY, 1, 1 } },
                                         NoTriangleCase{ { 1, INFINITY, 1 } },
                                         NoTriangleCase{ { 1, 1, NAN } },
                                         NoTriangleCase{ { -1, 2, 2 } }));

} // namespace
} // namespace trilines
