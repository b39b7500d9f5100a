#pragma once

#include <QString>

namespace trilines {

// The user's decimal separator, as the report's value lines show it. Read from the regional
// settings on first use and again whenever the application is told the locale changed.
char32_t CurrentDecimalSeparator();

// The one character a locale gives as its decimal point, or '.' when it gives none or several.
char32_t DecimalSeparatorFrom(const QString &decimalPoint);

} // namespace trilines
