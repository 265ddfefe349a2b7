#pragma once

// What a method gives back: the plan and what it has proven of it.

#include "cutting/core/CuttingResult.h"
#include "cutting/core/Objective.h"

#include <optional>

enum class Finding {
    plan,         // every piece is placed
    stockShort,   // proven: the stock on hand cannot hold every piece
    noPlanFound,  // the search ended without a plan; one may exist
};

// How the search ended.
enum class SearchEnd {
    proven,     // its plan meets the bound, or the stock is proven short
    exhausted,  // it had nothing left to try
    workLimit,  // it did its fixed amount of work (SolveLimits::work)
    timeLimit,  // the wall-clock cap came first
    stopped,    // it was told to stop
};

struct SolveStats {
    SearchEnd end = SearchEnd::proven;
    long long work = 0;  // ticks (WorkMeter.h)
    double seconds = 0;
    long long lpSolves = 0;
    std::size_t patterns = 0;
    int dives = 0;
    long long nodes = 0;  // of branch and price
    double lpValue = 0;
};

struct SolvedPlan {
    // With a plan, every piece placed; else the best partial plan, with
    // the pieces it leaves over.
    CuttingResult result;
    Finding finding = Finding::plan;
    Costs costs;                       // the objective, and the unit of value and lowerBound
    Int128 value = 0;                  // of the plan
    std::optional<Int128> lowerBound;  // no plan is worth less; nothing when the method gives no bound
    SolveStats stats;

    bool optimal() const { return finding == Finding::plan && lowerBound && meetsBound(value, *lowerBound); }
};
