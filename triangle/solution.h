#pragma once

#include "triangle/extended.h"

namespace trilines {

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
    Extended S; // foot of the height along the base; 0 when not valid
    Extended A; // height of the apex; > 0 when valid, 0 when not
};

TriangleSolution SolveTriangle(const Lengths &lengths);

} // namespace trilines
