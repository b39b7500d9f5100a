#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace trilines {

// A binary floating-point number with the 64-bit significand of the x87 extended format, every
// operation rounded to nearest with ties to even as the x87 rounds: the same results, bit for
// bit, on every architecture, whatever its own long double is. The exponent's range is wider
// than the x87's, which no operation on finite double lengths comes near. Only finite numbers:
// the solution never divides by zero nor takes the root of a negative number.
class Extended
{
public:
    constexpr Extended() = default; // +0
    explicit Extended(double value); // exact; value must be finite

    // (-1)^negative · significand · 2^exponent, exact: a significand has at most 64 bits.
    static Extended FromParts(bool negative, std::uint64_t significand, int exponent);

    // The value is (-1)^Negative · Significand · 2^Exponent; the significand's top bit is set
    // unless the value is zero, so equal values have equal parts (but for the sign of zero).
    bool Negative() const { return negative_; }
    std::uint64_t Significand() const { return significand_; }
    int Exponent() const { return exponent_; }

    friend Extended operator+(const Extended &x, const Extended &y);
    friend Extended operator-(const Extended &x, const Extended &y);
    friend Extended operator*(const Extended &x, const Extended &y);
    friend Extended operator/(const Extended &x, const Extended &y); // y must not be zero
    friend Extended Sqrt(const Extended &x); // x must not be negative

    friend bool operator==(const Extended &x, const Extended &y);
    friend std::weak_ordering operator<=>(const Extended &x, const Extended &y); // -0 == +0

    // The magnitude's first `count` significant decimal digits, from its exact value rounded to
    // nearest with ties to even, and the power of ten that the first digit stands for. Zero has
    // no digits.
    struct Decimal
    {
        std::string digits;
        int exponent = 0;
    };
    Decimal ToDecimal(int count) const;

private:
    bool negative_ = false;
    std::uint64_t significand_ = 0;
    int exponent_ = 0;
};

// Toward zero, as every conversion to a whole number is; beyond the range of 64 bits the nearest
// limit.
std::int64_t Truncate(const Extended &value);

} // namespace trilines
