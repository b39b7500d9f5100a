#pragma once

#include "triangle/solution.h"

#include <array>
#include <string>
#include <string_view>

namespace trilines {

using Report = std::array<std::string, 6>; // UTF-8 lines, verdict first

Report BuildReport(const Lengths &lengths, const TriangleSolution &solution,
                   std::string_view decimalSeparator);

// The text that stands for "%5.1f" in the value lines: rounded to one decimal from the value's
// 18 significant decimal digits, halves away from zero, right-aligned in at least five characters.
// The separator is UTF-8 text; an empty one becomes ".", as a value must not lose its decimal
// point.
std::string FormatValue(const Extended &value, std::string_view decimalSeparator);

} // namespace trilines
