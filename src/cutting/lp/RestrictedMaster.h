#pragma once

// Price and branch: the pattern model in whole numbers over the patterns
// that column generation has made so far, solved by CBC. It finds the
// integer plans that rounding misses when the LP leaves no slack, though it
// can only combine the patterns it is given.

#include "cutting/core/IntegerModel.h"
#include "cutting/core/Objective.h"
#include "cutting/core/Pattern.h"
#include "cutting/core/WorkMeter.h"

#include <vector>

struct MasterPlan {
    bool found = false;
    std::vector<std::pair<std::size_t, long long>> uses;  // pattern index, copies
};

// A combination of `patterns` that cuts every demand, with bars on hand
// (count < 0: unlimited), worth less than `cutoff` in steps of the costs,
// the best CBC finds in `ticks` of work (its simplex iterations and nodes,
// added to `meter`), or until the meter is interrupted. Its value is for
// the caller to compute: CBC's is in double.
MasterPlan solveRestrictedMaster(const IntegerModel& model, const std::vector<Pattern>& patterns, const Costs& costs,
                                 const std::vector<long long>& counts, double cutoff, long long ticks,
                                 WorkMeter& meter);
