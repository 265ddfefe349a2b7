#pragma once

// The lengths of a problem as whole numbers of one unit, 1/D of the
// problem's length unit with D the least common denominator of every
// length, the kerf and the trim: in these units the bar rule is integer
// arithmetic, and exact.

#include "cutting/core/CuttingProblem.h"

#include <vector>

struct ExactUnits {
    Int128 perLength = 1;  // D
    Int128 kerf = 0;
    std::vector<Int128> pieces;  // per demand
    std::vector<Int128> usable;  // per stock type, L - T; below zero when the trim is longer
    Int128 reach = 0;            // the largest usable plus the kerf, which bounds every sum the rule forms
};

// Beyond this, a problem is not taken: every sum the rule forms, at most
// twice the reach, then fits 128 bits with room.
constexpr Int128 kMostExactUnits = Int128{1} << 120;

// Nothing when a length or the reach comes to kMostExactUnits or more,
// which only text written to break it does (many fractions with large,
// different denominators, or lengths of eighteen digits with a kerf of
// eighteen others).
std::optional<ExactUnits> exactUnits(const CuttingProblem& problem);
