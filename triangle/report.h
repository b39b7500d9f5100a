#pragma once

#include "triangle/solution.h"

#include <array>
#include <string>

namespace trilines {

using Report = std::array<std::string, 6>; // UTF-8 lines, verdict first

Report BuildReport(const Lengths &lengths, const TriangleSolution &solution,
                   char32_t decimalSeparator);

// The text that stands for "%5.1f" in the value lines: rounded to one decimal from the value's
// 18 significant decimal digits, halves away from zero, right-aligned in at least five characters.
// A separator that is not a Unicode scalar value (a surrogate, or beyond U+10FFFF) becomes ".".
std::string FormatValue(long double value, char32_t decimalSeparator);

} // namespace trilines
