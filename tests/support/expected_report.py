"""The report Trilines writes for three lengths, worked out here with exact arithmetic: s is a
fraction, a the square root of one, and both are rounded to one decimal with halves away from
zero, as a reader of the report expects; a never lies on a half."""

from fractions import Fraction
from math import isqrt


def _one_decimal(tenths):
    """The text of a value given in tenths, rounded already, in a field of five."""
    sign = "-" if tenths < 0 else ""
    whole, tenth = divmod(abs(tenths), 10)
    return f"{sign}{whole}.{tenth}".rjust(5)


def _round_half_away(value):
    """The whole number nearest to the fraction `value`, a half going away from zero."""
    magnitude = (abs(value) * 2 + 1) // 2
    return -magnitude if value < 0 else magnitude


def expected_report(l1, l2, l3, separator="."):
    valid = max(l1, l2, l3) * 2 < l1 + l2 + l3
    if valid:
        s = Fraction(l2 * l2 + l1 * l1 - l3 * l3, 2 * l1)
        # a is never a half, so 10 a rounds to the floor of (20 a + 1) / 2; the floor of 20 a is
        # the integer square root of the floor of (20 a)^2.
        twenty_a = isqrt(int((l2 * l2 - s * s) * 400))
        s_tenths, a_tenths = _round_half_away(s * 10), (twenty_a + 1) // 2
    else:
        s_tenths = a_tenths = 0

    def number(tenths):
        return _one_decimal(tenths).replace(".", separator)

    return [
        "Valid -" if valid else "Invalid -",
        f"     L1={l1}",
        f"     L2={l2}",
        f"     L3={l3}",
        f"     s= {number(s_tenths)}",
        f"     a= {number(a_tenths)} ",
    ]
