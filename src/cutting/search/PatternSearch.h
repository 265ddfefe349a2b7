#pragma once

// The search for plans on the pattern LP: diving with limited discrepancy,
// and price and branch over the patterns made. See BestMethod.h for how
// they serve the method "best".

#include "cutting/core/CuttingPlan.h"
#include "cutting/core/CuttingProblem.h"
#include "cutting/core/IntegerModel.h"
#include "cutting/core/Objective.h"
#include "cutting/core/WorkMeter.h"
#include "cutting/lp/PatternLp.h"

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

class PatternSearch {
public:
    // Plans worth less than `bestValue` (any, when there is none) are
    // looked for until `meter` ends, or until one meets `lowerBound`.
    PatternSearch(const CuttingProblem& problem, const IntegerModel& model, const Costs& costs, PatternLp& lp,
                  WorkMeter& meter, std::optional<Int128> bestValue, std::optional<Int128> lowerBound);

    // One dive from the root with up to `discrepancies` departures from
    // the LP's first choice (see the .cpp), within `ranges` of bars per
    // type where given (a node of branch and price; the plan it finds may
    // stray outside them), else the stock on hand.
    void dive(int discrepancies, const std::vector<BarRange>& ranges = {});
    // From now on, dives choose among patterns almost as near a whole
    // number as if by lot, drawn from `seed`: another search's dives,
    // as reproducible.
    void perturb(std::uint64_t seed);
    // With one stock type, a plan of as many bars as the lower bound by
    // bin completion (BinCompletion.h), in at most `ticks`.
    void completeToBound(long long ticks);
    // Price and branch over the patterns made so far, in at most `ticks`.
    void combinePatterns(long long ticks);

    bool done() const;
    // A plan worth `value` exists (found by another search): plans and
    // nodes no better are not looked for.
    void offer(Int128 value);
    // The value to beat: the best plan's here or the one offered.
    std::optional<Int128> cutoff() const;
    const std::optional<Int128>& lowerBound() const { return lowerBound_; }
    int dives() const { return dives_; }
    // No plan is worth less than `bound`.
    void raiseLowerBound(Int128 bound);
    // The best plan found, and its value; nothing until one is.
    const std::optional<Int128>& bestValue() const { return bestValue_; }
    const CuttingPlan& best() const { return best_; }

private:
    struct Node;
    using Used = std::pair<std::size_t, double>;  // a pattern the LP uses: its index, its value
    // The whole demand within `ranges` (none: the stock on hand).
    Node root(const std::vector<BarRange>& ranges) const;
    bool fix(Node& node, const Pattern& pattern);
    bool roundUp(Node& node, const Used& used);
    void dive(Node node, int discrepancies);
    // The LP for what `node` leaves to cut, within its ranges of bars.
    PatternLp::Solution solveFor(const Node& node);
    std::vector<Used> nearestWholeFirst(std::vector<Used> used);
    bool cutWholeParts(Node& node, const std::vector<Used>& used, std::size_t& whole);
    bool roundUpOneOf(Node& node, const std::vector<Used>& fractional, int discrepancies);
    std::vector<Bar> finishFirstFit(const std::vector<long long>& residual, const std::vector<long long>& counts);
    void finish(Node node);
    // With one stock type, what `node` leaves to cut on as few bars as
    // could still meet the lower bound, by bin completion in at most
    // `ticks`; false, and `node` as it was, where none is found.
    bool complete(Node& node, long long ticks);
    // Where `node` cannot be completed as it is, the same with its last
    // bars handed back, within the search's work for it (see the .cpp).
    bool completeHandingBack(Node& node);
    // The LP's `fractional` patterns rounded up in their order, each while
    // every piece it holds is still to cut and its stock lasts; the rest by
    // bin completion, else first fit.
    void finishRoundedUp(Node node, const std::vector<Used>& fractional);

    const CuttingProblem& problem_;
    const IntegerModel& model_;
    const Costs& costs_;
    PatternLp& lp_;
    WorkMeter& meter_;
    std::vector<std::uint32_t> demandOfItem_;
    std::vector<std::size_t> itemOfDemand_;  // by demand: its item, where it is an item's first
    std::optional<Int128> bestValue_;
    std::optional<Int128> lowerBound_;
    std::optional<Int128> offered_;
    CuttingPlan best_;
    bool poolEnriched_ = false;
    long long handBackWork_;
    int dives_ = 0;
    std::optional<std::mt19937_64> lot_;
};
