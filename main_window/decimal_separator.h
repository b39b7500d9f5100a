#pragma once

#include <QString>

#include <string>

namespace trilines {

// The user's decimal separator in UTF-8, as the report's value lines show it: the numeric
// locale's, read from the environment on first use and kept. A Linux desktop applies a new locale
// to the programs started after it; nothing tells a running one.
const std::string &CurrentDecimalSeparator();

// The one character a locale gives as its decimal point, or '.' when it gives none or several.
std::string DecimalSeparatorFrom(const QString &decimalPoint);

} // namespace trilines
