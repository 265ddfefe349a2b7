#pragma once

// Branch and price on the pattern LP (PatternLp.h). Where the LP buys a
// fractional number of bars of a type, n, one child allows at most
// floor(n) of them and the other at least ceil(n); where it buys whole
// bars of every type (always, with one stock type) but the patterns
// holding two lengths of one piece each are used a fraction of a bar,
// one child cuts those two pieces in one bar and the other never
// (Ryan and Foster's rule; the pricing keeps to it, see PenaltyKnapsack.h).
// Either way every plan lies in exactly one child. Each node's bound is
// the LP's exact bound (BarCountBound.h) within its rules, and no less
// than its parent's, so the least bound of the nodes still open, or the
// best plan where less, bounds every plan. Where a node's LP leaves a gap
// below the best plan, subset-row cuts (SubsetRowCuts.h) lift its bound
// first; they hold for every plan and stay.
// Nodes are explored least bound first (ties: the newer, so that among
// equal bounds the tree goes deep, to a plan, as a dive does). A node that
// cannot be split (its LP is whole, or pairs cannot be ruled: the table
// behind the pricing would be too large) stays open, and plans come from
// dives from it, one discrepancy more each time it is the least, up to
// kMaxDiscrepancies.

#include "cutting/bounds/BarCountBound.h"
#include "cutting/core/Budgets.h"
#include "cutting/core/WorkMeter.h"
#include "cutting/lp/PatternLp.h"
#include "cutting/search/PatternSearch.h"

#include <optional>
#include <set>
#include <utility>
#include <vector>

class BranchAndPrice {
public:
    // From the whole demand within the bars on hand (`counts` per type,
    // < 0 unlimited), with `bound` known to hold for every plan, after a
    // first dive from there (no discrepancy).
    BranchAndPrice(const IntegerModel& model, const Costs& costs, const std::vector<long long>& counts, PatternLp& lp,
                   PatternSearch& search, WorkMeter& meter, Int128 bound);

    // Nodes until `ticks` more are spent, the search is done, or the least
    // open node cannot be split and has had a dive (one discrepancy more
    // than the last). False when there was nothing to do: no node is
    // open, or the least has had all its dives.
    bool explore(long long ticks);
    // No plan is worth less; raised as nodes close.
    Int128 bound() const;
    long long nodes() const { return explored_; }

private:
    struct Node {
        Int128 bound;
        long long id;
        std::vector<BarRange> ranges;
        KnapsackPairs pairs;        // pieces that share a bar, or do not
        bool unsplittable = false;  // nothing to split it by
        int dives = 0;
    };
    struct LeastBound {
        bool operator()(const Node& a, const Node& b) const
        {
            return a.bound != b.bound ? a.bound < b.bound : a.id > b.id;
        }
    };
    void split(Node node);
    std::optional<std::size_t> typeToSplit(const PatternLp::Solution& solution, std::size_t types) const;
    void splitOnBars(Node node, std::size_t type, double bars);
    void splitOnPair(Node node, std::pair<std::size_t, std::size_t> pair);
    void cut(const Node& node, PatternLp::Solution& solution);
    std::optional<std::pair<std::size_t, std::size_t>> pairToSplit(const PatternLp::Solution& solution);

    const IntegerModel& model_;
    const Costs& costs_;
    PatternLp& lp_;
    PatternSearch& search_;
    WorkMeter& meter_;
    std::set<Node, LeastBound> open_;
    Int128 floor_;  // holds for every plan, whatever is open
    long long nextId_ = 0;
    long long explored_ = 0;
};
