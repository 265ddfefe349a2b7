#pragma once

#include "cutting/core/WorkMeter.h"

#include <vector>

class MasterLp;

// For every length and stock type, the pattern worth most at `duals` (of
// every row) among those holding at least one piece of that length, each
// length worth at least a weight of 1: columns for price and branch to
// combine beyond those the LP needed, and the first solve's start. Each
// joins the LP, and its work counts, in order, until the meter has ended.
// With `threads` 2, they are found two at a time; the LP and the work
// counted are the same as with 1.
void addPatternsThroughEveryLength(MasterLp& lp, const std::vector<double>& duals, WorkMeter& meter, int threads);
