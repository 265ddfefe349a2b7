#pragma once

// What a plan is worth: the objective the methods minimise, in whole units
// so that values and bounds compare exactly.

#include "cutting/core/CuttingPlan.h"
#include "cutting/core/CuttingProblem.h"

#include <vector>

// Bars with one stock type; with several, the material bought (length)
// when every cost is its length, else the cost.
enum class Objective { bars, material, cost };

// "bars", "material" or "cost".
const char* objectiveName(Objective objective);

// The objective with each stock type's bar as a whole number of units.
struct Costs {
    Objective objective = Objective::bars;
    Int128 perUnit = 1;          // units in one bar, one length unit or one unit of money
    std::vector<Int128> ofType;  // per stock type, one bar
    Int128 step = 1;  // their greatest common divisor: every plan's value is a multiple (0 when all are free)

    // A value in units as the objective's own number, the nearest double.
    double inObjective(Int128 units) const { return nearestDouble(units, perUnit); }
};

// Nothing when a plan of every piece on a bar of its own, at the dearest
// stock, would not stay below 2^120 units; only text written to break it
// has costs that far apart in their digits.
std::optional<Costs> costsOf(const CuttingProblem& problem);

Int128 planValue(const Costs& costs, const CuttingPlan& plan);

// The least value a plan can have at or above num / den (num may be below
// zero): the multiple of the step next up, from zero.
Int128 roundedUpToPlanValue(const Costs& costs, Int128 num, Int128 den);

// A plan meets a lower bound when its value is the bound: no plan is
// worth less, so it is optimal.
inline bool meetsBound(Int128 value, Int128 lowerBound) { return value == lowerBound; }

// Bars on hand per stock type; -1 for as many as needed.
std::vector<long long> countsOf(const CuttingProblem& problem);
