#include "triangle/solution.h"

#include <algorithm>
#include <cmath>

namespace trilines {

TriangleSolution SolveTriangle(const Lengths &lengths)
{
    // What the x87 would make of an infinite or undefined length: no triangle.
    if (!std::isfinite(lengths.L1) || !std::isfinite(lengths.L2) || !std::isfinite(lengths.L3))
        return { false, {}, {} };

    const Extended l1(lengths.L1);
    const Extended l2(lengths.L2);
    const Extended l3(lengths.L3);
    const Extended two(2);

    const Extended sum = l1 + l2 + l3;
    const Extended largest = std::max({ l1, l2, l3 });
    // Strict: when the longest side equals the sum of the other two the segments are collinear.
    if (!(largest < sum / two))
        return { false, {}, {} };

    // This order keeps the numerator exact for whole-number lengths; only the division rounds.
    const Extended s = ((l2 * l2 + l1 * l1) - l3 * l3) / l1 / two;
    const Extended a = Sqrt(l2 * l2 - s * s);
    return { true, s, a };
}

} // namespace trilines
