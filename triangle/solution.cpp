#include "triangle/solution.h"

#include <algorithm>
#include <cmath>

namespace trilines {

TriangleSolution SolveTriangle(const Lengths &lengths)
{
    const long double l1 = lengths.L1;
    const long double l2 = lengths.L2;
    const long double l3 = lengths.L3;

    const long double sum = l1 + l2 + l3;
    const long double largest = std::max({ l1, l2, l3 });
    // Strict: when the longest side equals the sum of the other two the segments are collinear.
    if (!(largest < sum / 2))
        return { false, 0, 0 };

    // This order keeps the numerator exact for whole-number lengths; only the division rounds.
    const long double s = ((l2 * l2 + l1 * l1) - l3 * l3) / l1 / 2;
    const long double a = std::sqrt(l2 * l2 - s * s);
    return { true, s, a };
}

std::int64_t Truncate(long double value)
{
    return static_cast<std::int64_t>(value);
}

} // namespace trilines
