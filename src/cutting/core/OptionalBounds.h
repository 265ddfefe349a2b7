#pragma once

// Values and bounds that may not be known yet: of plans' values the least
// is the best, of lower bounds the most.

#include <algorithm>
#include <optional>

// The lesser of two values either of which may be missing; nothing only
// when both are.
template <class T>
std::optional<T> lesserOf(const std::optional<T>& a, const std::optional<T>& b)
{
    return a && b ? std::min(*a, *b) : a ? a : b;
}

// The greater, likewise.
template <class T>
std::optional<T> greaterOf(const std::optional<T>& a, const std::optional<T>& b)
{
    return a && b ? std::max(*a, *b) : a ? a : b;
}

// `best` becomes `value` where that is less, or where there is none yet.
template <class T>
void lowerTo(std::optional<T>& best, const T& value)
{
    if (!best || value < *best)
        best = value;
}

// `bound` becomes `value` where that is more, or where there is none yet.
template <class T>
void raiseTo(std::optional<T>& bound, const T& value)
{
    if (!bound || value > *bound)
        bound = value;
}
