#pragma once

// Long offcuts, the objective after the plan's value: among plans worth
// the same, one whose leftovers are fewer and longer keeps usable stock
// instead of scraps. A bar's leftover r is its usable length less what the
// bar rule uses of it (BarRule.h), in exact units. With the bars' stock
// types fixed, the leftovers add up to the same whatever the plan (n
// pieces on m bars take n - m kerfs), so a larger sum of r^2 means the
// same waste in fewer, longer pieces.

#include "cutting/core/Budgets.h"
#include "cutting/core/CuttingPlan.h"
#include "cutting/core/CuttingProblem.h"

#include <array>
#include <cstdint>
#include <vector>

// The sum of r^2 over the bars, exactly (five 64-bit limbs hold 10^7 bars
// of 2^120 units), then, where that ties, the leftovers longest first
// compared lexicographically. Higher is better. A bar from the rack that
// the plan leaves whole counts as a leftover of its length (bars past one
// a piece on hand, which every plan leaves whole, do not).
struct OffcutScore {
    std::array<std::uint64_t, 5> squares{};  // least significant limb first
    std::vector<Int128> leftovers;           // per bar, in exact units, longest first
};
bool operator<(const OffcutScore& a, const OffcutScore& b);

// The plan must hold by the bar rule; the problem as CuttingProblem.h asks.
OffcutScore offcutScore(const CuttingProblem& problem, const CuttingPlan& plan);

// Repacks pairs of bars, each keeping its stock type, so that the plan
// keeps its value and its pieces (each demand index as often) while its
// score rises: one bar takes the fullest fill of both bars' pieces by the
// exact bar rule that leaves the other at least one (an exact search; past
// 16,384 nodes for one pair, the fullest found so far), the other the
// rest. Pairs go emptiest bars first, in passes until one
// changes nothing or `work` is spent: counted, never timed, so the result
// is the same on every run and machine. Bars keep their places; a changed
// bar cuts its pieces longest first. Gives how many pairs were repacked.
// The plan must hold by the bar rule.
int consolidateOffcuts(const CuttingProblem& problem, CuttingPlan& plan, long long work = kConsolidationWork);
