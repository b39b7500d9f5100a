#pragma once

#include "triangle/solution.h"

#include <array>
#include <string>

namespace trilines {

using Report = std::array<std::string, 6>;  // UTF-8 lines, verdict first

Report BuildReport(const Lengths& lengths, const TriangleSolution& solution, char32_t decimalSeparator);

}  // namespace trilines
