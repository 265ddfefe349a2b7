#pragma once

// A plan of what the stock on hand holds, where it cannot hold every
// piece: the most piece length it finds room for, longer pieces first
// among choices as long. A heuristic: no choice is proven the best.

#include "cutting/BestMethod.h"
#include "cutting/core/CuttingProblem.h"

#include <vector>

struct PartialPlan {
    CuttingProblem planned;  // the pieces the plan holds, on their cut-list lines
    SolvedPlan solved;       // of `planned`, with every piece of it placed
    std::vector<Demand> leftOut;
};

// `problem` with its stock proven short, and `shortPlan` the method's
// partial plan of it: first fit decreasing's choice (longest pieces first),
// then with `best` one more piece at a time, longest first, while the
// search finds a plan that holds it (at most a fixed number of tries), all
// within the seconds of `limits`. Nothing when even the first choice finds
// no plan (the time limit passed).
std::optional<PartialPlan> planWhatTheStockHolds(const CuttingProblem& problem, const SolvedPlan& shortPlan, bool best,
                                                 const SolveLimits& limits);
