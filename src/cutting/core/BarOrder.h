#pragma once

// The order of a plan's bars, and of the cuts in each, as the saw takes
// them.

#include "cutting/core/CuttingPlan.h"
#include "cutting/core/CuttingProblem.h"

// Puts each bar's cuts longest first, the order in which they come off the
// bar from its trimmed end, and bars that cut alike (of one stock type,
// with the same lengths) next to each other: in the order the first of
// each kind comes in the plan, the others of its kind after it. Changes
// nothing that is cut; the pieces' demands are left as they are, for
// attributeInPlanOrder to hand out in the new order.
void orderForTheSaw(const CuttingProblem& problem, CuttingPlan& plan);
