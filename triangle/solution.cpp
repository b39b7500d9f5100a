#include "triangle/solution.h"

namespace trilines {

TriangleSolution SolveTriangle(const Lengths&) { return {false, 0, 0}; }
std::int64_t Truncate(long double value) { return static_cast<std::int64_t>(value); }

}  // namespace trilines
