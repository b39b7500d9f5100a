/*
 * Checks the complete six-line report for known triangles. Each table row gives three lengths,
 * which go through SolveTriangle and then BuildReport, and the result is compared with the
 * expected lines. A mismatch can therefore come from the solving, the rounding or the layout. A
 * separate test changes the decimal separator and confirms that the s and a lines follow it while
 * a length line stays plain.
 */
#include "triangle/report.h"

#include <gtest/gtest.h>

#include <ostream>

namespace trilines {
namespace {

// The lines are compared as they stand, including the spaces after the labels and the one that
// ends the a line.
struct ReportCase
{
    Lengths lengths;
    Report lines;
};

// Names a failing case by its lengths alone, which is enough to find its row in the table.
std::ostream &operator<<(std::ostream &out, const ReportCase &c)
{
    return out << c.lengths.L1 << ", " << c.lengths.L2 << ", " << c.lengths.L3;
}

class BuildReportTest : public testing::TestWithParam<ReportCase>
{
};

// The solution is computed here rather than stored in the row, so the verdict and both values are
// tested along with their text.
TEST_P(BuildReportTest, WritesTheSixLines)
{
    const Lengths &lengths = GetParam().lengths;
    EXPECT_EQ(BuildReport(lengths, SolveTriangle(lengths), "."), GetParam().lines);
}

// Several rows put s exactly on a half: 120, 10, 116 gives 1044 / 240 = 4.35, shown as 4.4, and
// 40, 22, 60 gives -1516 / 80 = -18.95, shown as -19.0. 50, 210, 250 gives -159.0, whose six
// characters overrun the field and push the line out. 200, 100, 100 is collinear and so invalid,
// and with a base of 0 the verdict is reached before anything is divided by it.
INSTANTIATE_TEST_SUITE_P(
        Examples, BuildReportTest,
        testing::Values(ReportCase{ { 200, 150, 150 },
                                    { "Valid -", "     L1=200", "     L2=150", "     L3=150",
                                      "     s= 100.0", "     a= 111.8 " } },
                        ReportCase{ { 300, 100, 100 },
                                    { "Invalid -", "     L1=300", "     L2=100", "     L3=100",
                                      "     s=   0.0", "     a=   0.0 " } },
                        ReportCase{ { 200, 100, 100 },
                                    { "Invalid -", "     L1=200", "     L2=100", "     L3=100",
                                      "     s=   0.0", "     a=   0.0 " } },
                        ReportCase{ { 50, 210, 250 },
                                    { "Valid -", "     L1=50", "     L2=210", "     L3=250",
                                      "     s= -159.0", "     a= 137.2 " } },
                        ReportCase{ { 2, 199, 198 },
                                    { "Valid -", "     L1=2", "     L2=199", "     L3=198",
                                      "     s= 100.3", "     a= 171.9 " } },
                        ReportCase{ { 2, 202, 203 },
                                    { "Valid -", "     L1=2", "     L2=202", "     L3=203",
                                      "     s= -100.3", "     a= 175.4 " } },
                        ReportCase{ { 120, 10, 116 },
                                    { "Valid -", "     L1=120", "     L2=10", "     L3=116",
                                      "     s=   4.4", "     a=   9.0 " } },
                        ReportCase{ { 40, 22, 60 },
                                    { "Valid -", "     L1=40", "     L2=22", "     L3=60",
                                      "     s= -19.0", "     a=  11.2 " } },
                        ReportCase{ { 20, 200, 201 },
                                    { "Valid -", "     L1=20", "     L2=200", "     L3=201",
                                      "     s=   0.0", "     a= 200.0 " } },
                        ReportCase{ { 10, 50, 51 },
                                    { "Valid -", "     L1=10", "     L2=50", "     L3=51",
                                      "     s=  -0.1", "     a=  50.0 " } },
                        ReportCase{ { 1, 1, 1 },
                                    { "Valid -", "     L1=1", "     L2=1", "     L3=1",
                                      "     s=   0.5", "     a=   0.9 " } },
                        ReportCase{ { 300, 250, 250 },
                                    { "Valid -", "     L1=300", "     L2=250", "     L3=250",
                                      "     s= 150.0", "     a= 200.0 " } },
                        ReportCase{ { 1, 250, 250 },
                                    { "Valid -", "     L1=1", "     L2=250", "     L3=250",
                                      "     s=   0.5", "     a= 250.0 " } },
                        ReportCase{ { 0, 150, 150 },
                                    { "Invalid -", "     L1=0", "     L2=150", "     L3=150",
                                      "     s=   0.0", "     a=   0.0 " } }));

TEST(BuildReportSeparatorTest, UsesTheGivenSeparatorInTheValueLinesOnly)
{
    const Lengths lengths{ 200, 150, 150 };
    // One solution serves the comma report, so the separator is the sole difference from the point
    // version of the same triangle in the table above.
    const TriangleSolution solution = SolveTriangle(lengths);

    const Report comma = BuildReport(lengths, solution, ",");
    EXPECT_EQ(comma[4], "     s= 100,0");
    EXPECT_EQ(comma[5], "     a= 111,8 ");

    // s is -1 / 20 = -0.05 here, so the line shows a sign, a padding space and the rounded half
    // together with a separator of two bytes.
    const Report arabic = BuildReport({ 10, 50, 51 }, SolveTriangle({ 10, 50, 51 }), "\u066B");
    EXPECT_EQ(arabic[1], "     L1=10");
    // The literal is split because a hex escape takes in all hex digits that follow, so \xAB and 1
    // would be read as one. The text -0.1 has four characters but five bytes with this separator;
    // counting bytes would drop one of the two spaces before the sign.
    EXPECT_EQ(arabic[4],
              "     s=  -0\xD9\xAB"
              "1");
    // Split for the same reason, as the 0 is a hex digit too; the space after it ends the a line
    // with any separator.
    EXPECT_EQ(arabic[5],
              "     a=  50\xD9\xAB"
              "0 ");
}

} // namespace
} // namespace trilines
