#pragma once

// What a plan is worth: the objective the methods minimise, in whole units
// so that values and bounds compare exactly.

#include "cutting/core/CuttingPlan.h"
#include "cutting/core/CuttingProblem.h"

#include <vector>

// Bars with one stock type; with several, the material bought (length)
// when every cost is its length, else the cost. With bars on the rack,
// the same of the types bought (bars when one is bought, or none), and
// then the least rack length cut.
enum class Objective { bars, material, cost };

// "bars", "material" or "cost".
const char* objectiveName(Objective objective);

// The objective with each stock type's bar as a whole number of units.
struct Costs {
    Objective objective = Objective::bars;
    Int128 perUnit = 1;            // units in one bar, one length unit or one unit of money
    std::vector<Int128> ofType{};  // per stock type, one bar
    Int128 step = 1;  // their greatest common divisor: every plan's value is a multiple (0 when all are free)

    // With bars on the rack, a value is b rackScale + r: b what the plan
    // buys, in steps of boughtStep units, and r the rack length it cuts, in
    // 1/rackPerLength of a length unit. rackScale passes the most r any
    // plan has (rackMost) a thousandfold, so that values order plans by b
    // first and r second, and a bound whose b is fractional by more than a
    // thousandth of a step rounds up to the next b. 0 without a rack, or
    // where its lengths are too fine for the LP: its bars are then free.
    Int128 rackScale = 0;
    Int128 boughtStep = 1;
    Int128 rackPerLength = 1;
    Int128 rackMost = 0;
    // Per stock type, with a rack: its bars come from it (free, and with
    // rackScale worth their length). Empty without a rack.
    std::vector<bool> fromRack{};

    bool rackFirst() const { return rackScale > 0; }
    // Whether bars of type t are bought, not from the rack.
    bool bought(std::size_t t) const { return fromRack.empty() || !fromRack[t]; }
    // What a value buys, in units; what it cuts from the rack, in rack units.
    Int128 boughtUnits(Int128 value) const { return rackFirst() ? value / rackScale * boughtStep : value; }
    Int128 rackUnits(Int128 value) const { return rackFirst() ? value % rackScale : 0; }
    // What a value buys as the objective's own number, the nearest double.
    double inObjective(Int128 units) const { return nearestDouble(boughtUnits(units), perUnit); }
    // The rack length of a value, in length units, the nearest double.
    double rackLength(Int128 units) const { return nearestDouble(rackUnits(units), rackPerLength); }
    // An LP's value, in steps, as what it buys in the objective's own number.
    double lpInObjective(double steps) const;
};

// Nothing when a plan of every piece on a bar of its own, at the dearest
// stock, would not stay below 2^120 units; only text written to break it
// has costs that far apart in their digits.
std::optional<Costs> costsOf(const CuttingProblem& problem);

Int128 planValue(const Costs& costs, const CuttingPlan& plan);

// The least value a plan can have at or above num / den (num may be below
// zero): the multiple of the step next up, from zero, and with a rack past
// any r a plan can have, the next b.
Int128 roundedUpToPlanValue(const Costs& costs, Int128 num, Int128 den);

// A plan meets a lower bound when its value is the bound: no plan is
// worth less, so it is optimal.
inline bool meetsBound(Int128 value, Int128 lowerBound) { return value == lowerBound; }

// Bars on hand per stock type; -1 for as many as needed.
std::vector<long long> countsOf(const CuttingProblem& problem);
