#pragma once

// The tolerances that remain, all in the search for plans in floating
// point, where CLP's answers are read. None of them enters a claim: every
// plan is checked by the exact bar rule, and every bound is computed anew
// in exact arithmetic (LowerBounds.h), so a tolerance that is wrong can
// only make the search weaker, never a plan unsound or a bound false.

// A pattern enters the LP when its reduced cost is below minus this, in
// steps of the costs (Costs::step), or below minus kReducedCostShare of
// its own cost where that is more: less is double's rounding in CLP's
// duals. Small enough that the bound the LP's duals give, which loses at
// most this much per bar, still rounds up to the optimum; a pattern
// already in the LP is never added again, so rounding cannot loop.
constexpr double kReducedCostTolerance = 1e-9;
constexpr double kReducedCostShare = 1e-14;

// A column or an artificial with an LP value below this is read as unused:
// CLP's primal feasibility tolerance is 1e-7, and its values of exactly
// unused columns come back within that of zero.
constexpr double kUsedTolerance = 1e-9;

// A pattern used within this of a whole number of times counts as used
// that whole number, in dives and when the LP value is rounded up to the
// next value a plan can have: the LP's values carry CLP's rounding. CBC's
// gap, in steps of the costs, stops this short of one.
constexpr double kWholeTolerance = 1e-6;
