#pragma once

// Whole numbers of 128 bits, in which the exact lengths, bounds and values
// are computed, and the arithmetic on them that must not overflow unseen.

#include <optional>

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

// Checked arithmetic: nothing when the result does not fit.
std::optional<Int128> checkedSum(Int128 a, Int128 b);
std::optional<Int128> checkedProduct(Int128 a, Int128 b);

Int128 greatestCommonDivisor(Int128 a, Int128 b);               // of a, b >= 0; 0 for 0, 0
std::optional<Int128> leastCommonMultiple(Int128 a, Int128 b);  // of a, b > 0, checked
Int128 ceilingQuotient(Int128 a, Int128 b);                     // a >= 0, b > 0
int bitLength(Int128 a);                                        // a >= 0: 0 for 0, 1 for 1, ...

// a / b against c / d (all >= 0, b and d > 0): -1, 0 or 1, without
// forming a product that could overflow.
int compareFractions(Int128 a, Int128 b, Int128 c, Int128 d);

// The double nearest to num / den (num >= 0, 0 < den < 2^126), ties to
// even: what strtod gives for the exact decimal expansion.
double nearestDouble(Int128 num, Int128 den);
