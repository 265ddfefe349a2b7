#include "cutting/core/Int128.h"

#include <cmath>
#include <cstdint>

std::optional<Int128> checkedSum(Int128 a, Int128 b)
{
    Int128 result = 0;
    if (__builtin_add_overflow(a, b, &result))
        return std::nullopt;
    return result;
}

std::optional<Int128> checkedProduct(Int128 a, Int128 b)
{
    Int128 result = 0;
    if (__builtin_mul_overflow(a, b, &result))
        return std::nullopt;
    return result;
}

Int128 greatestCommonDivisor(Int128 a, Int128 b)
{
    while (b != 0) {
        const Int128 rest = a % b;
        a = b;
        b = rest;
    }
    return a;
}

std::optional<Int128> leastCommonMultiple(Int128 a, Int128 b)
{
    return checkedProduct(a / greatestCommonDivisor(a, b), b);
}

Int128 ceilingQuotient(Int128 a, Int128 b) { return a / b + (a % b != 0 ? 1 : 0); }

int bitLength(Int128 a)
{
    const auto high = static_cast<std::uint64_t>(static_cast<UInt128>(a) >> 64);
    const auto low = static_cast<std::uint64_t>(a);
    return high != 0 ? 128 - __builtin_clzll(high) : low != 0 ? 64 - __builtin_clzll(low) : 0;
}

// The continued fractions of the two, term by term: the first term that
// differs decides, and the order flips with every step down.
int compareFractions(Int128 a, Int128 b, Int128 c, Int128 d)
{
    for (int sign = 1;; sign = -sign) {
        const Int128 wholeA = a / b, wholeC = c / d;
        if (wholeA != wholeC)
            return wholeA < wholeC ? -sign : sign;
        const Int128 restA = a % b, restC = c % d;
        if (restA == 0 || restC == 0)
            return restA == restC ? 0 : restA == 0 ? -sign : sign;
        // restA / b against restC / d is, the other way round, b / restA
        // against d / restC.
        a = b, c = d;
        b = restA, d = restC;
    }
}

// The first 54 significant bits of the quotient, and whether anything
// below them is not zero, decide the rounding to 53.
double nearestDouble(Int128 num, Int128 den)
{
    if (num == 0)
        return 0;
    constexpr int kBits = 54;
    Int128 bits = num / den;
    Int128 rest = num % den;
    int exponent = 0;
    bool sticky = false;
    const int whole = bitLength(bits);
    if (whole > kBits) {
        exponent = whole - kBits;
        sticky = rest != 0 || (bits & ((Int128{1} << exponent) - 1)) != 0;
        bits >>= exponent;
    } else {
        for (; bitLength(bits) < kBits; --exponent) {
            rest <<= 1;
            bits = bits << 1 | (rest >= den ? 1 : 0);
            if (rest >= den)
                rest -= den;
        }
        sticky = rest != 0;
    }
    auto mantissa = static_cast<std::uint64_t>(bits >> 1);
    if ((bits & 1) != 0 && (sticky || (mantissa & 1) != 0))
        ++mantissa;
    return std::ldexp(static_cast<double>(mantissa), exponent + 1);
}
