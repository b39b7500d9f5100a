/*
 * Carries out arithmetic on numbers with a 64-bit significand by lending them to MPFR for one
 * operation at a time. Between operations a value is a plain sign, significand and exponent; an
 * operator loads its operands into short-lived MPFR numbers, lets MPFR round once, and reads the
 * result back through FromParts, which restores the normal form. Comparison and truncation skip
 * MPFR and work on the stored parts, so they depend on that normal form: top bit set, or a zero
 * significand with a zero exponent.
 */
#include "triangle/extended.h"

#include <bit>
#include <cassert>
#include <cmath>
#include <limits>
#include <utility>

#include <gmp.h>
#include <mpfr.h>

namespace trilines {

namespace {

constexpr int SignificandBits = 64;
static_assert(GMP_NAIL_BITS == 0, "a limb's bits are all value bits");
// Rounds up to whole limbs: one limb of 64 bits, or two of 32.
constexpr int LimbCount = (SignificandBits + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS;
static_assert(LimbCount * GMP_NUMB_BITS == SignificandBits, "the significand fills its limbs");

// An MPFR number at the significand's precision whose limbs are its own, so that an operation
// allocates nothing: MPFR's custom interface. MPFR rounds every result correctly, which is what
// the x87 does at this precision.
class Number
{
public:
    // A zero to be overwritten as a destination; its precision is what makes MPFR round the result
    // to 64 bits.
    Number() { mpfr_custom_init_set(number_, MPFR_ZERO_KIND, 0, SignificandBits, limbs_); }

    explicit Number(const Extended &value)
    {
        const int sign = value.Negative() ? -1 : 1;
        if (value.Significand() == 0) {
            // The sign travels on the kind, so a negative zero stays negative.
            mpfr_custom_init_set(number_, sign * MPFR_ZERO_KIND, 0, SignificandBits, limbs_);
            return;
        }
        // Limbs run from the lowest up, as MPFR stores them.
        for (int limb = 0; limb < LimbCount; ++limb)
            limbs_[limb] = static_cast<mp_limb_t>(value.Significand() >> (limb * GMP_NUMB_BITS));
        // MPFR's significand is a fraction in [1/2, 1).
        mpfr_custom_init_set(number_, sign * MPFR_REGULAR_KIND, value.Exponent() + SignificandBits,
                             SignificandBits, limbs_);
    }

    // number_ points into this object's limbs_, so a memberwise copy would point at the source's
    // limbs.
    Number(const Number &) = delete;
    Number &operator=(const Number &) = delete;

    mpfr_ptr get() { return number_; }

    // Undoes the loading constructor: the limbs are joined lowest first and 64 comes off the
    // exponent, since MPFR's fraction becomes a whole number again.
    Extended ToExtended() const
    {
        const int kind = mpfr_custom_get_kind(number_);
        assert(std::abs(kind) == MPFR_ZERO_KIND || std::abs(kind) == MPFR_REGULAR_KIND);
        if (std::abs(kind) != MPFR_REGULAR_KIND)
            return Extended::FromParts(kind < 0, 0, 0);
        std::uint64_t significand = 0;
        for (int limb = 0; limb < LimbCount; ++limb)
            significand |= std::uint64_t{ limbs_[limb] } << (limb * GMP_NUMB_BITS);
        return Extended::FromParts(kind < 0, significand,
                                   static_cast<int>(mpfr_custom_get_exp(number_))
                                           - SignificandBits);
    }

private:
    mp_limb_t limbs_[LimbCount] = {};
    mpfr_t number_;
};

using Operation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

// Loading the operands is exact, so the operation's own rounding is the only one.
Extended Apply(Operation operation, const Extended &x, const Extended &y)
{
    Number left(x), right(y), result;
    operation(result.get(), left.get(), right.get(), MPFR_RNDN);
    return result.ToExtended();
}

} // namespace

// For example, 0.5 is MPFR's 1/2 · 2^0 and comes back as significand 2^63 with exponent -64.
Extended::Extended(double value)
{
    assert(std::isfinite(value));
    Number number;
    mpfr_set_d(number.get(), value, MPFR_RNDN); // 53 bits fit in 64: exact
    *this = number.ToExtended();
}

Extended Extended::FromParts(bool negative, std::uint64_t significand, int exponent)
{
    Extended value;
    value.negative_ = negative;
    if (significand != 0) {
        // Significand 1 with exponent 0 shifts by 63 to become 2^63 with exponent -63. Zero must
        // stay out: its count of 64 would be an undefined shift.
        const int shift = std::countl_zero(significand);
        value.significand_ = significand << shift;
        value.exponent_ = exponent - shift;
    }
    return value;
}

Extended operator+(const Extended &x, const Extended &y)
{
    return Apply(mpfr_add, x, y);
}

Extended operator-(const Extended &x, const Extended &y)
{
    return Apply(mpfr_sub, x, y);
}

Extended operator*(const Extended &x, const Extended &y)
{
    return Apply(mpfr_mul, x, y);
}

Extended operator/(const Extended &x, const Extended &y)
{
    assert(y.Significand() != 0);
    return Apply(mpfr_div, x, y);
}

Extended Sqrt(const Extended &x)
{
    // A negative zero is let through; its root is negative zero.
    assert(!x.Negative() || x.Significand() == 0);
    Number operand(x), result;
    mpfr_sqrt(result.get(), operand.get(), MPFR_RNDN);
    return result.ToExtended();
}

bool operator==(const Extended &x, const Extended &y)
{
    // Goes through the ordering because comparing the fields would tell -0 from +0.
    return (x <=> y) == 0;
}

std::weak_ordering operator<=>(const Extended &x, const Extended &y)
{
    const bool xZero = x.significand_ == 0;
    const bool yZero = y.significand_ == 0;
    if (xZero && yZero)
        return std::weak_ordering::equivalent;
    const bool xNegative = x.negative_ && !xZero;
    const bool yNegative = y.negative_ && !yZero;
    if (xNegative != yNegative)
        return xNegative ? std::weak_ordering::less : std::weak_ordering::greater;
    // Same sign: compare magnitudes, zero the smallest; the significands are normalised.
    std::weak_ordering magnitude = std::weak_ordering::equivalent;
    // Zero is settled before the exponents are compared: its stored exponent 0 would place it
    // above 1, whose exponent is -63.
    if (xZero || yZero)
        magnitude = xZero ? std::weak_ordering::less : std::weak_ordering::greater;
    else if (x.exponent_ != y.exponent_)
        magnitude = x.exponent_ <=> y.exponent_;
    else
        magnitude = x.significand_ <=> y.significand_;
    // Among negatives the larger magnitude is the lesser value: for -3 and -2 the magnitudes give
    // greater, reversed to less.
    return xNegative ? 0 <=> magnitude : magnitude;
}

// For example, 100.25 with a count of 5 gives "10025" and MPFR's exponent 3, returned as 2 because
// the first digit stands for hundreds. A carry out of the top digit is already in MPFR's exponent.
Extended::Decimal Extended::ToDecimal(int count) const
{
    assert(count >= 2); // MPFR's least
    if (significand_ == 0)
        return {};
    Number magnitude(FromParts(false, significand_, exponent_));
    // Room for MPFR's terminating zero; the magnitude has no sign to write.
    std::string digits(static_cast<std::size_t>(count) + 1, '\0');
    mpfr_exp_t exponent = 0;
    mpfr_get_str(digits.data(), &exponent, 10, digits.size() - 1, magnitude.get(), MPFR_RNDN);
    digits.pop_back();
    // MPFR's digits are a fraction: 0.ddd · 10^exponent.
    return { std::move(digits), static_cast<int>(exponent) - 1 };
}

std::int64_t Truncate(const Extended &value)
{
    constexpr auto Largest = std::numeric_limits<std::int64_t>::max();
    constexpr auto Smallest = std::numeric_limits<std::int64_t>::min();
    // At exponent -64 or below the magnitude is under 1, and the shift further down would reach
    // the full width of the type, which is undefined.
    if (value.Significand() == 0 || value.Exponent() <= -SignificandBits)
        return 0;
    // A normalised significand has its top bit set: with no bits to drop the value is 2^63 or
    // more, which only -2^63 survives.
    if (value.Exponent() >= 0)
        return value.Negative() ? Smallest : Largest;
    // The shift is 1 to 63 here, so the result is at most 2^63 - 1 and fits. For -2.5, 5 · 2^61
    // shifted by 62 gives 2; negating afterwards gives -2, toward zero.
    const auto magnitude = static_cast<std::int64_t>(value.Significand() >> -value.Exponent());
    return value.Negative() ? -magnitude : magnitude;
}

} // namespace trilines
