#pragma once

// Fewer set-ups at the saw. A bar's pattern is its stock type and the
// lengths of its pieces, each as often as it is cut: every different
// pattern is one more set-up of the stop block, however many bars share it.
//
// The reduction rebuilds the bars of two patterns of one stock type as bars
// of one pattern, or those of three as bars of at most two (Foerster and
// Wäscher's KOMBI): the same pieces, exactly, on as many bars of that stock
// type, each holding by the exact bar rule. Every stock type keeps its
// count of bars and no bar is left empty, so the plan keeps its value under
// any objective priced per bar, and whatever bound it met; only the
// offcuts may come out shorter or more.

#include "cutting/core/Budgets.h"
#include "cutting/core/CuttingPlan.h"
#include "cutting/core/CuttingProblem.h"

#include <cstddef>

// How many different patterns the plan's bars have.
std::size_t differentBars(const CuttingProblem& problem, const CuttingPlan& plan);

// Merges patterns as above, pairs then triples, in passes until one merges
// nothing or `work` (ticks, WorkMeter.h) is spent: counted, never timed, so
// the same plan comes back on every run and machine. A plan it cannot
// improve is left as it is; else its bars are rebuilt, those of a pattern
// next to each other, each cutting longest first, and its pieces named in
// plan order. Gives how many patterns fewer the plan has. The plan must
// place every piece and hold by the bar rule; the problem as
// CuttingProblem.h asks.
std::size_t reducePatterns(const CuttingProblem& problem, CuttingPlan& plan, long long work = kFewerPatternsWork);
