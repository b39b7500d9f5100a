#include "triangle/report.h"

#include <charconv>
#include <iterator>
#include <string_view>

namespace trilines {

namespace {

constexpr int SignificantDigits = 18;
constexpr std::size_t FieldWidth = 5;

// Decimal digits of |value| in tenths, rounded half away from zero, no leading zeros; empty when
// the rounded value is zero. The rounding works on the 18-digit decimal form, not on the binary
// value, so a value such as 4.35 that has no exact binary form still counts as a half.
std::string RoundedTenths(const Extended &value)
{
    const auto [digits, exponent] = value.ToDecimal(SignificantDigits);
    if (digits.empty())
        return {};

    // The first digit stands for 10^exponent, so the tenths digit is the (exponent + 2)th.
    const int keptCount = exponent + 2;
    const auto digitCount = static_cast<int>(digits.size());
    std::string tenths;
    char firstDropped = '0';
    if (keptCount >= 0 && keptCount < digitCount) {
        tenths = digits.substr(0, static_cast<std::size_t>(keptCount));
        firstDropped = digits[static_cast<std::size_t>(keptCount)];
    } else if (keptCount >= digitCount) {
        tenths = digits + std::string(static_cast<std::size_t>(keptCount - digitCount), '0');
    }

    if (firstDropped >= '5') {
        auto digit = tenths.rbegin();
        for (; digit != tenths.rend() && *digit == '9'; ++digit)
            *digit = '0';
        if (digit == tenths.rend())
            tenths.insert(tenths.begin(), '1');
        else
            ++*digit;
    }
    return tenths;
}

// Characters, not bytes: each UTF-8 character has one byte that is no continuation byte.
std::size_t CharacterCount(std::string_view utf8)
{
    std::size_t count = 0;
    for (const char byte : utf8)
        count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return count;
}

// Plain digits whatever the locale: no grouping, no plus sign.
std::string WholeNumberText(double length)
{
    char buffer[24];
    const auto converted =
            std::to_chars(std::begin(buffer), std::end(buffer), Truncate(Extended(length)));
    return std::string(buffer, converted.ptr);
}

} // namespace

std::string FormatValue(const Extended &value, std::string_view decimalSeparator)
{
    if (decimalSeparator.empty())
        decimalSeparator = ".";
    const std::string tenths = RoundedTenths(value);
    const bool negative = value.Negative() && !tenths.empty();
    const std::string_view wholePart =
            tenths.size() > 1 ? std::string_view(tenths).substr(0, tenths.size() - 1) : "0";
    const char tenthsDigit = tenths.empty() ? '0' : tenths.back();

    const std::size_t characterCount =
            (negative ? 1 : 0) + wholePart.size() + CharacterCount(decimalSeparator) + 1;
    std::string text;
    if (characterCount < FieldWidth)
        text.assign(FieldWidth - characterCount, ' ');
    if (negative)
        text += '-';
    text += wholePart;
    text += decimalSeparator;
    text += tenthsDigit;
    return text;
}

Report BuildReport(const Lengths &lengths, const TriangleSolution &solution,
                   std::string_view decimalSeparator)
{
    return {
        solution.Valid ? "Valid -" : "Invalid -",
        "     L1=" + WholeNumberText(lengths.L1),
        "     L2=" + WholeNumberText(lengths.L2),
        "     L3=" + WholeNumberText(lengths.L3),
        "     s= " + FormatValue(solution.S, decimalSeparator),
        "     a= " + FormatValue(solution.A, decimalSeparator) + " ",
    };
}

} // namespace trilines
