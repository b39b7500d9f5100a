#include "triangle/report.h"

namespace trilines {

Report BuildReport(const Lengths&, const TriangleSolution&, char32_t) { return {}; }

}  // namespace trilines
