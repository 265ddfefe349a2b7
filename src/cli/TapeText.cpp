/*
 * Writes lengths as text, as inch fractions or decimals, and marks rounded values with a sign. The
 * work is done on whole numbers of type Int128; floating point serves only where an exact value
 * cannot be had. The text methods choose a form for display and may round, while exactText does
 * not.
 */
#include "TapeText.h"

#include <cstdio>

namespace {

constexpr const char* kApprox = "\u2248";

// Needs value >= 0. The loop runs at least once, so that 0 gives "0".
std::string wholeText(Int128 value)
{
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value > 0);
    return digits;
}

Int128 powerOfTen(int exponent)
{
    Int128 power = 1;
    while (exponent-- > 0)
        power *= 10;
    return power;
}

// `scaled` / 10^decimals as a decimal (scaled >= 0).
std::string pointed(Int128 scaled, int decimals)
{
    const Int128 unit = powerOfTen(decimals);
    std::string text = wholeText(scaled / unit);
    if (decimals > 0) {
        // Adding `unit` keeps the zeros: 1005 with 3 decimals has the remainder 5, which becomes
        // "1005" and then "005", giving "1.005".
        const std::string fraction = wholeText(scaled % unit + unit);  // with its leading zeros after a "1"
        text += "." + fraction.substr(1);
    }
    return text;
}

// The shortest decimal that is exactly `value`, with at most `most`
// decimals (most <= 18); else `value` rounded half up to `most` decimals
// and marked as rounded.
std::string decimalText(Rational value, int most)
{
    const bool negative = value < Rational(0);
    const Int128 num = negative ? -Int128{value.numerator()} : Int128{value.numerator()};
    const Int128 den = value.denominator();
    // Tries ever more decimals until the division comes out even: 3/8 fails at 3, 30 and 300, then
    // 3000 / 8 = 375 gives "0.375".
    for (int decimals = 0; decimals <= most; ++decimals) {
        const Int128 scaled = num * powerOfTen(decimals);
        if (scaled % den == 0)
            return (negative ? "-" : "") + pointed(scaled / den, decimals);
    }
    // Adds half before dividing: 1/3 to 3 decimals is (2000 + 3) / 6 = 333, so "0.333" with the
    // mark. The sign is set aside, so halves round away from zero.
    const Int128 rounded = (2 * num * powerOfTen(most) + den) / (2 * den);
    return std::string(kApprox) + (negative ? "-" : "") + pointed(rounded, most);
}

// num/den as "W N/D", "N/D" or "W" (den > 0).
std::string mixedFraction(Rational value)
{
    const bool negative = value < Rational(0);
    const Int128 num = negative ? -Int128{value.numerator()} : Int128{value.numerator()};
    const Int128 den = value.denominator();
    std::string text = negative ? "-" : "";
    // The whole part is left out only for a proper fraction: 3/4 gives "3/4", 35/8 gives "4 3/8"
    // and 0 gives "0".
    if (num / den > 0 || num % den == 0)
        text += wholeText(num / den);
    if (num % den != 0)
        text += (num / den > 0 ? " " : "") + wholeText(num % den) + "/" + wholeText(den);
    return text;
}

bool dividesPowerOfTen(Int128 den, int most) { return powerOfTen(most) % den == 0; }

}  // namespace

std::string LengthFormat::text(Rational length) const
{
    if (unit == LengthUnit::in) {
        // Holds for the denominators 1, 2, 4 and so on up to 64. Thirds, for example, go to
        // decimals instead.
        if (!decimalInches && 64 % length.denominator() == 0)
            return mixedFraction(length) + "\"";
        return decimalText(length, 3) + "\"";
    }
    const std::optional<Rational> millimetres = converted(length, unit, LengthUnit::mm);
    if (!millimetres) {
        char rounded[64];
        std::snprintf(rounded, sizeof rounded, "%s%.1f mm", kApprox,
                      converted(1, unit, LengthUnit::mm)->nearestDouble() * length.nearestDouble());
        return rounded;
    }
    return decimalText(*millimetres, 1) + " mm";
}

std::string LengthFormat::text(const FractionSum& length) const
{
    // An exact sum that fits a Rational reads just like a single length; otherwise the text
    // carries the mark.
    if (length.exact)
        if (const std::optional<Rational> value = Rational::fraction(length.num, length.den))
            return text(*value);
    char rounded[64];
    if (unit == LengthUnit::in)
        std::snprintf(rounded, sizeof rounded, "%s%.3f\"", kApprox, length.nearestDouble());
    else
        std::snprintf(rounded, sizeof rounded, "%s%.1f mm", kApprox,
                      converted(1, unit, LengthUnit::mm)->nearestDouble() * length.nearestDouble());
    return rounded;
}

std::string LengthFormat::exactText(Rational length) const
{
    if (unit == LengthUnit::in)
        return mixedFraction(length) + "\"";
    // When the denominator divides 10^18, 18 decimals are enough and decimalText never rounds: 1/8
    // gives "0.125". Otherwise the fraction stays, as in "1/3".
    const std::string number =
        dividesPowerOfTen(length.denominator(), 18) ? decimalText(length, 18) : mixedFraction(length);
    return number + " " + unitName(unit);
}
