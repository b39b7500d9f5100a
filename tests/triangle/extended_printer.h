#pragma once

#include "triangle/extended.h"

#include <ios>
#include <ostream>

namespace trilines {

// How a failed expectation shows an extended value: its parts, and its first 21 digits.
inline void PrintTo(const Extended &value, std::ostream *out)
{
    const Extended::Decimal decimal = value.ToDecimal(21);
    *out << (value.Negative() ? "-" : "+") << "0x" << std::hex << value.Significand() << std::dec
         << "p" << value.Exponent() << " (";
    if (decimal.digits.empty())
        *out << "0";
    else
        *out << (value.Negative() ? "-" : "") << decimal.digits.front() << "."
             << decimal.digits.substr(1) << "e" << decimal.exponent;
    *out << ")";
}

} // namespace trilines
