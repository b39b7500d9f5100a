// Every triple the spin edits can reach, plus a zero in any place, against exact integer
// arithmetic: the verdict, a positive height, and the tenths shown in the s and a lines; and the
// solutions' bits against those the x87 gives, recorded as a digest.

#include "tests/triangle/reachable_triples.h"
#include "tests/triangle/solution_digest.h"
#include "triangle/report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace trilines {
namespace {

// The whole part of the square root by Newton's method, in integers only, so that no
// floating-point rounding enters the check.
std::uint64_t IntegerSquareRoot(std::uint64_t n)
{
    // Zero has to leave here, as the loop would come to divide by a root of 0.
    if (n < 2)
        return n;
    std::uint64_t root = std::uint64_t{ 1 } << ((std::bit_width(n) + 1) / 2); // at least sqrt(n)
    // From above, the steps fall until they reach the answer and then stop falling. For 99 the
    // start is 16, followed by 11, 10 and 9; the next would be 10, so 9 stands.
    for (std::uint64_t next = (root + n / root) / 2; next < root; next = (root + n / root) / 2)
        root = next;
    return root;
}

// The field as "%5.1f" with halves away from zero would show it, from the exact count of tenths.
std::string ExpectedValueText(bool negative, std::int64_t tenths)
{
    // 1003 tenths become "100" + '.' + "3".
    std::string number = std::to_string(tenths / 10) + '.' + char('0' + tenths % 10);
    // A negative value that rounds to zero shows no sign.
    if (negative && tenths != 0)
        number.insert(number.begin(), '-');
    if (number.size() < 5)
        number.insert(number.begin(), 5 - number.size(), ' ');
    return number;
}

struct Expected
{
    bool valid = false;
    bool sNegative = false;
    std::int64_t sTenths = 0;
    std::int64_t aTenths = 0;
};

// Works out the verdict and both rounded values from whole numbers, without the solver's
// arithmetic.
Expected ExactResult(std::int64_t l1, std::int64_t l2, std::int64_t l3)
{
    Expected expected;
    // Strict, so three collinear points are invalid. A zero side can never pass either, as the
    // longest side is then at least half the sum; that keeps the divisions by l1 below away from
    // zero.
    expected.valid = 2 * std::max({ l1, l2, l3 }) < l1 + l2 + l3;
    if (!expected.valid)
        return expected;
    // s = m / (2 l1); rounding |s| * 10 half up is floor((10 |m| + l1) / (2 l1)).
    const std::int64_t m = l2 * l2 + l1 * l1 - l3 * l3;
    expected.sNegative = m < 0;
    // For 10, 50, 51, m is -1 and (10 + 10) / 20 gives 1 tenth: -0.05 is rounded away from zero to
    // -0.1.
    expected.sTenths = (10 * (m < 0 ? -m : m) + l1) / (2 * l1);
    // a = sqrt(n) / (2 l1); t tenths is reached when (2t - 1) l1 <= 10 sqrt(n), that is
    // when 2t - 1 <= floor(sqrt(100 n)) / l1.
    const std::int64_t n = 4 * l1 * l1 * l2 * l2 - m * m;
    // n is positive for every valid triple, so the cast keeps its value. For 200, 150, 150, n is
    // 2000000000 and the root of 100 n is 447213; divided by 200 that is 2236, and (2236 + 1) / 2
    // gives 1118 tenths, 111.8.
    const auto root =
            static_cast<std::int64_t>(IntegerSquareRoot(static_cast<std::uint64_t>(100 * n)));
    expected.aTenths = (root / l1 + 1) / 2;
    return expected;
}

// Runs the solver and the report over the triples and gathers the differences. The counters are
// atomic and the stream has a mutex, so RunBase can work on several bases at once.
class Sweep
{
public:
    void Run()
    {
        ForEachBase([this](int l1) { RunBase(l1); });
    }

    std::int64_t Checked() const { return checked_; }
    std::int64_t Failed() const { return failed_; }
    // Takes no lock, so it is for use once Run has returned.
    std::string FirstFailures() const { return firstFailures_.str(); }

private:
    void RunBase(std::int64_t l1)
    {
        // Counted locally and added once per base, so that threads do not contend for the shared
        // counter at each triple.
        std::int64_t checked = 0;
        for (std::int64_t l2 = 0; l2 <= MaxSide; ++l2) {
            for (std::int64_t l3 = 0; l3 <= MaxSide; ++l3) {
                Check(l1, l2, l3);
                ++checked;
            }
        }
        checked_ += checked;
    }

    void Check(std::int64_t l1, std::int64_t l2, std::int64_t l3)
    {
        const Lengths lengths{ double(l1), double(l2), double(l3) };
        const TriangleSolution solution = SolveTriangle(lengths);
        const Expected expected = ExactResult(l1, l2, l3);

        // A wrong verdict ends the check, since the remaining comparisons would only repeat that
        // mistake.
        if (solution.Valid != expected.valid)
            return Fail(lengths, "verdict");
        const Extended zero;
        // A valid triangle needs a height strictly above zero; an invalid one must leave both
        // values at exactly zero.
        if (solution.Valid ? !(solution.A > zero) : (solution.S != zero || solution.A != zero))
            return Fail(lengths, "A not positive, or S and A not 0 when invalid");

        const Report report = BuildReport(lengths, solution, ".");
        // The label's length, which also serves for the a line below; what follows it is the
        // formatted value.
        constexpr std::size_t prefix = std::string_view("     s= ").size();
        // From here on a failure does not return, so one triple can add up to three to Failed().
        if (report[0] != (expected.valid ? "Valid -" : "Invalid -"))
            Fail(lengths, "verdict line \"" + report[0] + '"');
        if (std::string_view(report[4]).substr(prefix)
            != ExpectedValueText(expected.sNegative, expected.sTenths))
            Fail(lengths, "s line \"" + report[4] + '"');
        // The a line ends with a space after the value, which the s line does not have.
        if (std::string_view(report[5]).substr(prefix)
            != ExpectedValueText(false, expected.aTenths) + ' ')
            Fail(lengths, "a line \"" + report[5] + '"');
    }

    void Fail(const Lengths &lengths, const std::string &what)
    {
        // The atomic increment hands each failure its own number, so exactly the first 20 are
        // written out while the rest are still counted.
        if (failed_++ >= 20)
            return;
        const std::lock_guard lock(mutex_);
        firstFailures_ << lengths.L1 << ", " << lengths.L2 << ", " << lengths.L3 << ": " << what
                       << '\n';
    }

    std::atomic<std::int64_t> checked_ = 0;
    std::atomic<std::int64_t> failed_ = 0;
    std::mutex mutex_;
    std::ostringstream firstFailures_;
};

TEST(ExhaustiveTest, EveryReachableTripleMatchesExactArithmetic)
{
    Sweep sweep;
    sweep.Run();
    // Without this, a sweep that skipped triples would pass with no failures.
    EXPECT_EQ(sweep.Checked(), ReachableTripleCount);
    EXPECT_EQ(sweep.Failed(), 0) << sweep.FirstFailures();
}

TEST(ExhaustiveTest, EveryReachableSolutionHasTheX87sBits)
{
    // Stricter than the tenths above, as a change in any bit counts, but a mismatch tells only
    // that some solution differs, not which.
    EXPECT_EQ(ReachableSolutionsDigest([](const Lengths &lengths) {
                  const TriangleSolution solution = SolveTriangle(lengths);
                  return SolutionParts{ solution.Valid, PartsOf(solution.S), PartsOf(solution.A) };
              }),
              X87SolutionsDigest);
}

TEST(ExhaustiveTest, ExactCheckerAgreesWithKnownReports)
{
    // Guards the checker itself, so that a sweep without failures means something.
    const Expected start = ExactResult(200, 150, 150);
    EXPECT_EQ(ExpectedValueText(start.sNegative, start.sTenths), "100.0");
    EXPECT_EQ(ExpectedValueText(false, start.aTenths), "111.8");
    const Expected negativeHalf = ExactResult(10, 50, 51);
    EXPECT_EQ(ExpectedValueText(negativeHalf.sNegative, negativeHalf.sTenths), " -0.1");
    EXPECT_EQ(ExpectedValueText(false, negativeHalf.aTenths), " 50.0");
    // s is -1 / 40 here, under half a tenth, so the sign has to vanish with the digits.
    const Expected nearZero = ExactResult(20, 200, 201);
    EXPECT_EQ(ExpectedValueText(nearZero.sNegative, nearZero.sTenths), "  0.0");
    // The height is about 249.9995, which must carry into the whole part.
    const Expected carry = ExactResult(1, 250, 250);
    EXPECT_EQ(ExpectedValueText(false, carry.aTenths), "250.0");
    // -401 / 4 is -100.25, a half that goes away from zero, and the text is one character wider
    // than the field.
    const Expected wide = ExactResult(2, 202, 203);
    EXPECT_EQ(ExpectedValueText(wide.sNegative, wide.sTenths), "-100.3");
    EXPECT_FALSE(ExactResult(200, 100, 100).valid);
    EXPECT_EQ(IntegerSquareRoot(99), 9u);
    EXPECT_EQ(IntegerSquareRoot(100), 10u);
    // A perfect square and the number just below it, where a root that is off by one would show.
    EXPECT_EQ(IntegerSquareRoot(2250000000000), 1500000u);
    EXPECT_EQ(IntegerSquareRoot(2249999999999), 1499999u);
}

} // namespace
} // namespace trilines
