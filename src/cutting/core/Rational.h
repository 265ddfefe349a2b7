#pragma once

// Exact numbers for lengths and costs: a length is the number the user
// wrote, not the double nearest to it, so that 21.8 + 0.2 + 21.8 + 0.2 +
// 21.8 is 65.6 exactly, as it is on paper.

#include "cutting/core/Int128.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

// A rational number in lowest terms, numerator and denominator in 64 bits
// (the denominator above zero). Arithmetic that leaves that range gives
// nothing rather than a wrong number.
class Rational {
public:
    constexpr Rational() = default;
    // Whole numbers are exact, so they convert; a double is rarely the
    // number that was written, so it does not.
    template <class Whole, std::enable_if_t<std::is_integral_v<Whole>, int> = 0>
    constexpr Rational(Whole whole) : num_(whole)
    {
    }

    // num / den in lowest terms (den != 0); nothing when it does not fit.
    static std::optional<Rational> fraction(Int128 num, Int128 den);
    // Digits with at most one decimal point ("23.625", ".5", "96"), read
    // exactly; nothing for other text or a value that does not fit.
    static std::optional<Rational> decimal(std::string_view text);

    std::int64_t numerator() const { return num_; }
    std::int64_t denominator() const { return den_; }
    double nearestDouble() const
    {
        return num_ < 0 ? -::nearestDouble(-Int128{num_}, den_) : ::nearestDouble(num_, den_);
    }

    friend bool operator==(Rational a, Rational b) { return a.num_ == b.num_ && a.den_ == b.den_; }
    friend bool operator!=(Rational a, Rational b) { return !(a == b); }
    friend bool operator<(Rational a, Rational b) { return Int128{a.num_} * b.den_ < Int128{b.num_} * a.den_; }
    friend bool operator>(Rational a, Rational b) { return b < a; }
    friend bool operator<=(Rational a, Rational b) { return !(b < a); }
    friend bool operator>=(Rational a, Rational b) { return !(a < b); }

private:
    std::int64_t num_ = 0;
    std::int64_t den_ = 1;
};

std::optional<Rational> sum(Rational a, Rational b);
std::optional<Rational> product(Rational a, Rational b);

// Units small enough to write every one of `values` as a whole number:
// the least common multiple of their denominators, when below `most`.
std::optional<Int128> commonUnit(const std::vector<Rational>& values, Int128 most);
// `value` in units of 1/`perOne` (a multiple of its denominator); nothing
// when that does not fit.
std::optional<Int128> inUnits(Rational value, Int128 perOne);

// A sum of rationals over the least common denominator of its terms, in
// 128 bits; `exact` turns false, for good, when a term would overflow it.
struct FractionSum {
    Int128 num = 0, den = 1;
    bool exact = true;

    void add(Rational term, long long times = 1);
    // num / den, when exact and at least zero.
    double nearestDouble() const { return ::nearestDouble(num, den); }
};
