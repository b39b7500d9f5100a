#pragma once

#include <cstdint>
#include <limits>

namespace trilines {

// s and a are carried in the x87 80-bit format; the report's rounding depends on it.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the 80-bit extended format");

// Side lengths in the order L1 (the base), L2 (from (0,0) to the apex), L3 (from (L1,0) to the apex).
struct Lengths
{
    double L1;
    double L2;
    double L3;
};

struct TriangleSolution
{
    bool Valid;
    long double S; // foot of the height along the base; 0 when not valid
    long double A; // height of the apex; > 0 when valid, 0 when not
};

TriangleSolution SolveTriangle(const Lengths &lengths);

// Every floating-point value that becomes a whole number goes through this: toward zero.
std::int64_t Truncate(long double value);

} // namespace trilines
