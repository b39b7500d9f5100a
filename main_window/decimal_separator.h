#pragma once

#include <QString>

namespace trilines {

// The user's decimal separator, as the report's value lines show it: the numeric locale's, read
// from the environment on first use. A locale change sent to the application object makes it read
// again; Linux desktops send none to a running program, so there it stays the one it started with.
char32_t CurrentDecimalSeparator();

// The one character a locale gives as its decimal point, or '.' when it gives none or several.
char32_t DecimalSeparatorFrom(const QString &decimalPoint);

} // namespace trilines
