// Where long double is the x87's extended format (amd64, i386), the portable arithmetic against
// the machine's own: every reachable solution, and each operation on random operands. Elsewhere
// the recorded digest in exhaustive_test carries the x87's results.

#include "tests/triangle/extended_printer.h"
#include "tests/triangle/reachable_triples.h"
#include "tests/triangle/solution_digest.h"
#include "triangle/solution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>

namespace trilines {
namespace {

constexpr bool HasX87LongDouble = std::numeric_limits<long double>::digits == 64
        && std::numeric_limits<long double>::max_exponent == 16384;

Parts PartsOf(long double value)
{
    if (value == 0)
        return { std::signbit(value), 0, 0 };
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent); // in [1/2, 1)
    return { std::signbit(value), static_cast<std::uint64_t>(std::ldexp(fraction, 64)),
             exponent - 64 };
}

long double NativeOf(const Extended &value)
{
    const long double magnitude =
            std::ldexp(static_cast<long double>(value.Significand()), value.Exponent());
    return value.Negative() ? -magnitude : magnitude;
}

// The solution as the x87 computes it, in the same order of operations.
SolutionParts X87Solution(const Lengths &lengths)
{
    const long double l1 = lengths.L1;
    const long double l2 = lengths.L2;
    const long double l3 = lengths.L3;
    const long double sum = l1 + l2 + l3;
    if (!(std::max({ l1, l2, l3 }) < sum / 2))
        return { false, PartsOf(0.0L), PartsOf(0.0L) };
    const long double s = ((l2 * l2 + l1 * l1) - l3 * l3) / l1 / 2;
    const long double a = std::sqrt(l2 * l2 - s * s);
    return { true, PartsOf(s), PartsOf(a) };
}

TEST(X87AgreementTest, EveryReachableSolutionIsTheX87s)
{
    if constexpr (!HasX87LongDouble)
        GTEST_SKIP() << "long double is not the x87 extended format here";

    std::atomic<std::int64_t> differing = 0;
    std::atomic<std::int64_t> examples = 0;
    std::ostringstream firstDiffering;
    const std::uint64_t x87Digest = ReachableSolutionsDigest([&](const Lengths &lengths) {
        const SolutionParts x87 = X87Solution(lengths);
        const TriangleSolution solution = SolveTriangle(lengths);
        if (solution.Valid != x87.valid || PartsOf(solution.S) != x87.s
            || PartsOf(solution.A) != x87.a) {
            ++differing;
            if (examples++ == 0) {
                firstDiffering << lengths.L1 << ", " << lengths.L2 << ", " << lengths.L3 << ": s "
                               << testing::PrintToString(solution.S) << ", a "
                               << testing::PrintToString(solution.A);
            }
        }
        return x87;
    });
    EXPECT_EQ(differing, 0) << "first: " << firstDiffering.str();
    EXPECT_EQ(x87Digest, X87SolutionsDigest) << "the x87's digest is 0x" << std::hex << x87Digest;
}

// Operands of every magnitude a solution of double lengths can meet, with either sign, and
// results that cancel to zero or land on ties.
TEST(X87AgreementTest, EachOperationRoundsAsTheX87)
{
    if constexpr (!HasX87LongDouble)
        GTEST_SKIP() << "long double is not the x87 extended format here";

    std::mt19937_64 random(20270103);
    std::uniform_int_distribution<int> exponents(-1100, 1100);
    // A double's own range: a length is finite before it becomes an Extended.
    std::uniform_int_distribution<int> doubleExponents(-1074, 1023);
    std::uniform_int_distribution<int> shortShifts(0, 70);
    const auto randomValue = [&] {
        switch (random() % 4) {
        case 0: // a double of any magnitude
            return Extended(std::ldexp(std::uniform_real_distribution<double>(-1, 1)(random),
                                       doubleExponents(random)));
        case 1: // a full 64-bit significand
            return Extended::FromParts(random() % 2, random() | (std::uint64_t{ 1 } << 63),
                                       exponents(random));
        case 2: // a small whole number, for exact sums and cancellations
            return Extended(double(static_cast<int>(random() % 601) - 300));
        default: // a value near the first's neighbours, for ties after alignment
            return Extended::FromParts(random() % 2, random() | 1, -shortShifts(random));
        }
    };

    int differing = 0;
    std::string firstDiffering;
    const auto check = [&](const char *operation, const Extended &x, const Extended &y,
                           const Extended &result, long double x87) {
        if (PartsOf(result) == PartsOf(x87))
            return;
        if (differing++ == 0) {
            firstDiffering = testing::PrintToString(x) + " " + operation + " "
                    + testing::PrintToString(y) + " = " + testing::PrintToString(result);
        }
    };
    for (int trial = 0; trial < 200000; ++trial) {
        const Extended x = randomValue();
        const Extended y = randomValue();
        const long double nx = NativeOf(x);
        const long double ny = NativeOf(y);
        check("+", x, y, x + y, nx + ny);
        check("-", x, y, x - y, nx - ny);
        check("*", x, y, x * y, nx * ny);
        if (y.Significand() != 0)
            check("/", x, y, x / y, nx / ny);
        const Extended magnitude = Extended::FromParts(false, x.Significand(), x.Exponent());
        check("sqrt", magnitude, magnitude, Sqrt(magnitude), std::sqrt(NativeOf(magnitude)));
        if ((x < y) != (nx < ny) || (x == y) != (nx == ny)) {
            if (differing++ == 0)
                firstDiffering = "the order of " + testing::PrintToString(x) + " and "
                        + testing::PrintToString(y);
        }
    }
    EXPECT_EQ(differing, 0) << "first: " << firstDiffering;
}

} // namespace
} // namespace trilines
