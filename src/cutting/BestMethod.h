#pragma once

// The method "best": a plan with the fewest bars (one stock type) or the
// least cost (several; the cost of a bar is its length unless given), a
// lower bound, and whether the two meet, which proves the plan optimal.
//
// How: first fit decreasing gives a first plan, and Martello and Toth's
// L2 a first bound; when they meet, that is the answer. Otherwise the
// linear relaxation of the pattern model is solved by column generation
// (PatternLp.h; the first solve stabilised), whose duals give a bound at
// every iteration that, once it converges, almost every list meets (the
// integer round-up property).
// Plans come from diving on that relaxation: patterns the LP uses a whole
// number of times or more are fixed, else one copy of the pattern nearest
// a whole number from below (in later dives the second or third nearest),
// and the LP is solved again for what is left, until nothing is. Where
// one dive does not prove its plan, two workers go on (TwoWorkers.h):
// branch and price and cut (BranchAndPrice.h: on bar counts per type and
// on pairs of pieces, with subset-row cuts), with its dives, bin completion
// to the bound with one stock type (BinCompletion.h), and price and branch
// over the patterns made, and dives from the root choosing by lot, until a
// plan meets the bound or each has done a fixed amount of work.
//
// The plan found, proven or not, then has its offcuts consolidated
// (Offcuts.h): the same value, in fewer and longer leftovers.
//
// Guarantees: the plan is never worse than first fit decreasing's, every
// bar holds by the exact bar rule, and the bound is computed in exact
// arithmetic on a model that can only be easier than the problem, so a
// plan that meets it is optimal. Where first fit runs out of the stock on
// hand, the stock is called short only when the duals of the LP of cutting
// every piece prove it (see StockShortage.h); else the search goes on,
// and may end without a plan. The work is counted, not timed (WorkMeter.h):
// the same problem gives the same plan, bound and finding on any machine
// and load, unless the wall-clock cap or the stop flag ends the search
// first. The problem must be as CuttingProblem.h asks.

#include "cutting/core/Budgets.h"
#include "cutting/core/CuttingProblem.h"
#include "cutting/core/SolvedPlan.h"

#include <atomic>
#include <functional>
#include <limits>

// How the search goes, in the objective's own numbers.
struct SolveProgress {
    double seconds;
    double best;  // of the best plan so far; infinity before there is one
    double lowerBound;
};

struct SolveLimits {
    // A cap on the wall-clock seconds of the search, checked between its
    // steps; the search gives what it has when it passes.
    double seconds = std::numeric_limits<double>::infinity();
    std::function<void(const SolveProgress&)> progress;  // called now and then, may be empty
    // When set (by another thread or a signal handler), the search ends as
    // at the cap; may be null.
    const std::atomic<bool>* stop = nullptr;
    long long work = kDefaultWork;  // ticks, for each of the search's two workers
    // 2: the two workers run at once; 1: they take turns, which gives the
    // same plan in twice the time.
    int threads = 2;
};

SolvedPlan solveBest(const CuttingProblem& problem, const SolveLimits& limits);

// First fit decreasing as a SolvedPlan, without a bound; where it runs out
// of stock, the limits are for proving the stock short. Both name every
// piece of a complete plan in plan order (see PieceAttribution.h).
SolvedPlan solveFirstFit(const CuttingProblem& problem, const SolveLimits& limits);
