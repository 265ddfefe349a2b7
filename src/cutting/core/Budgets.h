#pragma once

// Every tuned budget of the planner in one table, with what it buys: they
// were tuned together (bench/OptimumBench.cpp, bench/ShopListBench.cpp), and
// one moved alone shifts the balance of the others. Work is in ticks
// (WorkMeter.h), about a microsecond each. The knapsacks' caps on their own
// memory stay beside the tables they bound (knapsack/).

#include <cstddef>

// --- Work (ticks) -------------------------------------------------------

// Each of the search's two workers, unless the plan is proven first: about
// 4 s on the 2-core machine the ticks were calibrated on, where a shop job
// the search has not proven by then it seldom proves at all, and a job of
// 20,000 pieces has room for its proof.
constexpr long long kDefaultWork = 4'000'000;

// Between two meetings of the workers (search/TwoWorkers.h): often enough
// that a plan or a bound one finds soon prunes the other, seldom enough
// that waiting for the slower costs little.
constexpr long long kMeetingTicks = 20'000;

// Bin completion to the bound, once after the tree's first round: where it
// finds no plan in this, the bars leave room to spare, and dives and price
// and branch do better.
constexpr long long kCompletionWork = 150'000;

// Bin completion of what a dive's rounding leaves, a few bars, which it
// fills within the waste left or gives up on soon.
constexpr long long kRestCompletionWork = 20'000;

// Handing a dive's last bars back to bin completion, in all for a search:
// where no plan meets the bound it is spent for nothing.
constexpr long long kHandBackWork = 20'000;

// Bar counts tried for the least cost of whole bars at each pricing: enough
// for the few stock types of a dimension, small beside an LP solve.
constexpr long long kBarCountWork = 20'000;

// Pairs of bars and nodes of their searches when offcuts are consolidated:
// on a plan of 20,000 pieces a fraction of a second.
constexpr long long kConsolidationWork = 2'000'000;

// Merging the patterns of a plan for fewer set-ups (--fewer-patterns): on
// a shop list of a few hundred pieces every pair and triple of patterns of
// a stock type, until none merges, in a few hundredths of a second; where
// the plan has hundreds of patterns (first fit's of 20,000 pieces), about
// a second, for most of what merges (bench/FewerPatternsBench.cpp).
constexpr long long kFewerPatternsWork = 1'000'000;

// The patterns through every length are found on two threads where the
// first of their knapsacks took this many: tens of microseconds, what a
// thread costs to start.
constexpr long long kTicksWorthAThread = 50;

// A round of branch and price may spend half the work left; price and
// branch over the patterns made, a quarter.
constexpr long long treeRoundWork(long long left) { return left / 2; }
constexpr long long combiningWork(long long left) { return left / 4; }

// --- Counts that bound the search's shape -------------------------------

// Dives from one node of branch and price, one discrepancy more each, and
// the second worker's dives from the root.
constexpr int kMaxDiscrepancies = 40;

// Bin completion recurses a level for each bar of its plan: with more bars
// than this it is not tried.
constexpr long long kMostBarsToComplete = 1000;

// The most of a dive's last bars handed back (4, 8, 16, then 32): lists
// whose bars must be full end their dives with a few bars' pieces that no
// longer match.
constexpr std::size_t kMostBarsHandedBack = 32;

// Subset-row cuts: rounds per node (ending sooner once a round no longer
// lifts the LP), cuts per round, and in all; each row lengthens every
// pricing knapsack's search.
constexpr int kCutRounds = 50;
constexpr std::size_t kCutsPerRound = 30;
constexpr std::size_t kMostCuts = 400;

// Of a priced pattern's neighbours two swaps away that price out, the LP
// takes this many, the best: more make every later LP larger for little.
constexpr std::size_t kTwoSwapsAway = 4;

// Nodes of the search for one pair of bars when offcuts are consolidated;
// past them the fullest fill found so far stands.
constexpr long long kNodesPerPair = 1 << 14;

// Nodes of the search for the patterns that replace two or three; past
// them that merge is given up.
constexpr long long kNodesPerMerge = 1 << 12;

// --- Shapes of the search -----------------------------------------------

// The first solve's smoothing: the share of the way from the LP's duals to
// the best-bounding ones at which it prices.
constexpr double kSmoothing = 0.8;

// How far a perturbed dive may move a pattern's shortfall, in bars.
constexpr double kDrawnShortfall = 0.3;
