#pragma once

#include <QString>

#include <string>

namespace trilines {

// The user's decimal separator in UTF-8, as the report's value lines show it: the numeric
// locale's, read from the environment on first use. A locale change sent to the application object
// makes it read again; Linux desktops send none to a running program, so there it stays the one it
// started with.
const std::string &CurrentDecimalSeparator();

// The one character a locale gives as its decimal point, or '.' when it gives none or several.
std::string DecimalSeparatorFrom(const QString &decimalPoint);

} // namespace trilines
