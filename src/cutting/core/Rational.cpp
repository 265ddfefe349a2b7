/*
 * Keeps rationals exact by computing in 128 bits and narrowing to 64 at the end. Parsing, sums and
 * products all finish in fraction, which alone reduces and checks the range, so a failure anywhere
 * comes out as an empty optional. The unit functions work as a pair: a unit from commonUnit is a
 * multiple of each denominator, as inUnits needs. FractionSum stays in 128 bits throughout and
 * checks each step instead.
 */
#include "cutting/core/Rational.h"

#include <cmath>
#include <cstdint>
#include <limits>

std::optional<Rational> Rational::fraction(Int128 num, Int128 den)
{
    if (den == 0)
        return std::nullopt;
    if (den < 0) {
        // The least Int128 has no positive counterpart, so negating it would overflow.
        if (num == std::numeric_limits<Int128>::min() || den == std::numeric_limits<Int128>::min())
            return std::nullopt;
        num = -num, den = -den;
    }
    const Int128 divisor = greatestCommonDivisor(num < 0 ? -num : num, den);
    num /= divisor;
    den /= divisor;
    constexpr Int128 kLeast = std::numeric_limits<std::int64_t>::min(),
                     kMost = std::numeric_limits<std::int64_t>::max();
    // Checked only after reducing, so 2^70 / 2^69 passes as 2 / 1.
    if (num < kLeast || num > kMost || den > kMost)
        return std::nullopt;
    Rational rational;
    rational.num_ = static_cast<std::int64_t>(num);
    rational.den_ = static_cast<std::int64_t>(den);
    return rational;
}

std::optional<Rational> Rational::decimal(std::string_view text)
{
    // Only the first point splits the text; a second one stays in the decimals and fails the digit
    // check.
    const std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view decimals = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if ((whole.empty() && decimals.empty()) || whole.find_first_not_of("0123456789") != std::string_view::npos ||
        decimals.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    // Zeros that change nothing are dropped, so that 96.000 reads as 96.
    while (!whole.empty() && whole.front() == '0')
        whole.remove_prefix(1);
    while (!decimals.empty() && decimals.back() == '0')
        decimals.remove_suffix(1);
    // 10^38 still fits; a number of more digits does not fit 64 bits in
    // lowest terms either.
    constexpr std::size_t kMostDigits = 38;
    if (whole.size() + decimals.size() > kMostDigits)
        return std::nullopt;
    // "23.625" gives 23625 / 1000, which fraction reduces to 189 / 8.
    Int128 num = 0, den = 1;
    for (char digit : whole)
        num = num * 10 + (digit - '0');
    for (char digit : decimals) {
        num = num * 10 + (digit - '0');
        den *= 10;
    }
    return fraction(num, den);
}

std::optional<Rational> sum(Rational a, Rational b)
{
    // Each product is at most 2^126 in magnitude, so even their sum stays within Int128.
    return Rational::fraction(Int128{a.numerator()} * b.denominator() + Int128{b.numerator()} * a.denominator(),
                              Int128{a.denominator()} * b.denominator());
}

std::optional<Rational> product(Rational a, Rational b)
{
    return Rational::fraction(Int128{a.numerator()} * b.numerator(), Int128{a.denominator()} * b.denominator());
}

std::optional<Int128> commonUnit(const std::vector<Rational>& values, Int128 most)
{
    Int128 unit = 1;
    for (const Rational& value : values) {
        // Denominators 8 and 6 take the unit from 1 to 8 to 24.
        const std::optional<Int128> multiple = leastCommonMultiple(unit, value.denominator());
        if (!multiple || *multiple >= most)
            return std::nullopt;
        unit = *multiple;
    }
    return unit;
}

std::optional<Int128> inUnits(Rational value, Int128 perOne)
{
    // The division must leave no remainder: 189/8 in units of 1/24 is 189 * 3 = 567.
    return checkedProduct(value.numerator(), perOne / value.denominator());
}

void FractionSum::add(Rational term, long long times)
{
    const std::optional<Int128> termTimes = checkedProduct(term.numerator(), times);
    const Int128 termDen = term.denominator();
    std::optional<Int128> common = den, total;
    if (termDen == den) {  // the usual case, and cheap
        total = termTimes ? checkedSum(num, *termTimes) : std::nullopt;
    } else {
        // 1/4 plus 1/6 goes over 12: 3 and 2 make 5/12. The total is not reduced afterwards.
        common = leastCommonMultiple(den, termDen);
        const std::optional<Int128> scaled = common ? checkedProduct(num, *common / den) : std::nullopt;
        const std::optional<Int128> added =
            scaled && termTimes ? checkedProduct(*termTimes, *common / termDen) : std::nullopt;
        total = added ? checkedSum(*scaled, *added) : std::nullopt;
    }
    // Once false, exact stays false, and num and den keep the last sum that fitted.
    exact = exact && total;
    if (exact)
        num = *total, den = *common;
}
