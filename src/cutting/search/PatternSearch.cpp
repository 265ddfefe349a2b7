#include "cutting/search/PatternSearch.h"

#include "cutting/core/Budgets.h"
#include "cutting/core/OptionalBounds.h"
#include "cutting/core/PatternPlans.h"
#include "cutting/heuristics/BinCompletion.h"
#include "cutting/heuristics/FirstFitDecreasing.h"
#include "cutting/lp/RestrictedMaster.h"
#include "cutting/lp/Tolerances.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// How far a value is below the next whole number, within the tolerance.
double shortfall(double x) { return std::ceil(x - kWholeTolerance) - x; }

}  // namespace

// Where a dive stands: what is left to cut, the fewest bars of each type
// still to use and the most (< 0: any number), and the bars fixed so far
// with their value.
struct PatternSearch::Node {
    std::vector<long long> residual, least, counts;
    std::vector<Bar> bars;
    Int128 value = 0;
};

PatternSearch::PatternSearch(const CuttingProblem& problem, const IntegerModel& model, const Costs& costs,
                             PatternLp& lp, WorkMeter& meter, std::optional<Int128> bestValue,
                             std::optional<Int128> lowerBound)
    : problem_(problem), model_(model), costs_(costs), lp_(lp), meter_(meter),
      demandOfItem_(demandOfItems(problem, model)), bestValue_(bestValue), lowerBound_(lowerBound),
      handBackWork_(kHandBackWork)
{
    // Each item's first demand is its own: a bar's cuts name their items.
    itemOfDemand_.assign(problem.demands.size(), 0);
    for (std::size_t i = 0; i < demandOfItem_.size(); ++i)
        itemOfDemand_[demandOfItem_[i]] = i;
}

bool PatternSearch::done() const
{
    const std::optional<Int128> value = cutoff();
    return (value && lowerBound_ && meetsBound(*value, *lowerBound_)) || meter_.ended();
}

void PatternSearch::offer(Int128 value) { lowerTo(offered_, value); }

std::optional<Int128> PatternSearch::cutoff() const { return lesserOf(bestValue_, offered_); }

void PatternSearch::raiseLowerBound(Int128 bound) { raiseTo(lowerBound_, bound); }

PatternSearch::Node PatternSearch::root(const std::vector<BarRange>& ranges) const
{
    Node node{demandOf(model_), {}, countsOf(problem_), {}, 0};
    node.least.assign(node.counts.size(), 0);
    for (std::size_t t = 0; t < ranges.size(); ++t) {
        node.least[t] = ranges[t].least;
        if (node.counts[t] < 0 || ranges[t].most < node.counts[t])
            node.counts[t] = ranges[t].most;
    }
    return node;
}

// Cuts one copy of `pattern`, less what is no longer needed; false when
// nothing of it is.
bool PatternSearch::fix(Node& node, const Pattern& pattern)
{
    meter_.add(ticks::pass(pattern.copies.size()));
    Pattern trimmed = pattern;
    bool any = false;
    for (std::size_t i = 0; i < trimmed.copies.size(); ++i) {
        trimmed.copies[i] = std::min(trimmed.copies[i], node.residual[i]);
        node.residual[i] -= trimmed.copies[i];
        any = any || trimmed.copies[i] > 0;
    }
    if (!any)
        return false;
    node.bars.push_back(barOf(trimmed, demandOfItem_));
    node.value += costs_.ofType[pattern.stockType];
    if (node.counts[pattern.stockType] > 0)
        --node.counts[pattern.stockType];
    if (node.least[pattern.stockType] > 0)
        --node.least[pattern.stockType];
    return true;
}

bool PatternSearch::roundUp(Node& node, const Used& used)
{
    bool progress = false;
    for (long long k = static_cast<long long>(std::ceil(used.second - kWholeTolerance)); k > 0; --k)
        progress = fix(node, lp_.patterns()[used.first]) || progress;
    return progress;
}

// What first fit decreasing makes of the residual demand and stock; no
// bars when it runs out of stock.
std::vector<Bar> PatternSearch::finishFirstFit(const std::vector<long long>& residual,
                                               const std::vector<long long>& counts)
{
    CuttingProblem rest{problem_.dimension, problem_.stock, {}, problem_.kerf, problem_.trim};
    std::vector<std::uint32_t> demandOfRest;
    for (std::size_t i = 0; i < residual.size(); ++i)
        if (residual[i] > 0) {
            rest.demands.push_back({"", model_.items[i].length, residual[i], 0});
            demandOfRest.push_back(demandOfItem_[i]);
        }
    for (std::size_t t = 0; t < counts.size(); ++t)
        if (counts[t] >= 0)
            rest.stock[t].count = counts[t];
    CuttingResult result = firstFitDecreasing(rest);
    meter_.add(firstFitTicks(rest, result.plan));
    if (!result.leftOver.empty())
        return {};
    for (Bar& bar : result.plan.bars)
        for (std::uint32_t& cut : bar.cuts)
            cut = demandOfRest[cut];
    return std::move(result.plan.bars);
}

// A node's bars, with first fit for what they leave uncut, as a plan; it
// is kept when it is the best so far. Every bar holds: patterns hold by
// the model's sizes for plans, first fit by the exact rule.
void PatternSearch::finish(Node node)
{
    if (std::any_of(node.residual.begin(), node.residual.end(), [](long long r) { return r > 0; })) {
        std::vector<Bar> rest = finishFirstFit(node.residual, node.counts);
        if (rest.empty())
            return;
        node.bars.insert(node.bars.end(), rest.begin(), rest.end());
    }
    CuttingPlan plan{std::move(node.bars)};
    meter_.add(ticks::pass(plan.bars.size()));
    const Int128 value = planValue(costs_, plan);
    if (!bestValue_ || value < *bestValue_) {
        bestValue_ = value;
        best_ = std::move(plan);
    }
}

void PatternSearch::finishRoundedUp(Node node, const std::vector<Used>& fractional)
{
    for (const auto& [p, x] : fractional) {
        const Pattern& pattern = lp_.patterns()[p];
        meter_.add(ticks::pass(pattern.copies.size()));
        bool wanted = node.counts[pattern.stockType] != 0;
        for (std::size_t i = 0; i < pattern.copies.size() && wanted; ++i)
            wanted = pattern.copies[i] <= node.residual[i];
        if (wanted)
            fix(node, pattern);
    }
    if (std::any_of(node.residual.begin(), node.residual.end(), [](long long r) { return r > 0; }) &&
        !complete(node, kRestCompletionWork))
        completeHandingBack(node);
    finish(std::move(node));
}

// With one stock type no node owes a range bars (only several types'
// counts are branched on), so a bar handed back gives back its pieces,
// its value and its count, and nothing else.
bool PatternSearch::completeHandingBack(Node& node)
{
    if (model_.capacity.size() != 1)
        return false;
    for (std::size_t handed = 4;
         handed <= kMostBarsHandedBack && handed <= node.bars.size() && handBackWork_ > 0 && !meter_.ended();
         handed *= 2) {
        const long long before = meter_.used();
        meter_.add(ticks::pass(node.bars.size()));
        Node wider = node;
        for (std::size_t b = 0; b < handed; ++b) {
            const Bar& bar = wider.bars.back();
            for (const std::uint32_t cut : bar.cuts)
                ++wider.residual[itemOfDemand_[cut]];
            wider.value -= costs_.ofType[bar.stockType];
            if (wider.counts[bar.stockType] >= 0)
                ++wider.counts[bar.stockType];
            wider.bars.pop_back();
        }
        const bool completed = complete(wider, std::min(kRestCompletionWork, handBackWork_));
        handBackWork_ -= meter_.used() - before;
        if (completed) {
            node = std::move(wider);
            return true;
        }
    }
    return false;
}

void PatternSearch::dive(int discrepancies, const std::vector<BarRange>& ranges)
{
    ++dives_;
    dive(root(ranges), discrepancies);
}

// Diving with limited discrepancy: at every node the LP for what is left
// is solved; patterns it uses a whole number of times are cut as they are
// (its answer for the rest stays the same), patterns used more than once
// their whole number of times, and else, once first fit has made a plan of
// what is left, the one nearest a whole number from below is rounded up.
// Up to `discrepancies` times along the way the second or third nearest is
// taken instead. A node whose bound shows it cannot beat the best plan is
// left.
void PatternSearch::dive(Node node, int discrepancies)
{
    for (;;) {
        meter_.add(ticks::pass(node.residual.size()));
        if (done())
            return;
        if (std::none_of(node.residual.begin(), node.residual.end(), [](long long r) { return r > 0; })) {
            finish(std::move(node));
            return;
        }
        const PatternLp::Solution solution = solveFor(node);
        if (meter_.ended()) {
            finish(std::move(node));  // the work ends mid-dive: first fit finishes it
            return;
        }
        if (!solution.solved || !solution.feasible || solution.patterns.empty() ||
            (solution.bound && cutoff() && node.value + *solution.bound >= *cutoff()))
            return;
        const std::vector<Used> used = nearestWholeFirst(solution.patterns);
        std::size_t whole = 0;
        if (cutWholeParts(node, used, whole))
            continue;
        if (whole == used.size() ||
            !roundUpOneOf(node, {used.begin() + static_cast<std::ptrdiff_t>(whole), used.end()}, discrepancies))
            return;
    }
}

PatternLp::Solution PatternSearch::solveFor(const Node& node)
{
    for (std::size_t i = 0; i < node.residual.size(); ++i)
        lp_.setDemand(i, node.residual[i]);
    for (std::size_t t = 0; t < node.counts.size(); ++t)
        lp_.setRange(t, node.least[t], node.counts[t]);
    return lp_.solve(meter_);
}

// Those used a whole number of times first, then by their shortfall, where
// dives choose by lot with a draw added; ties to the most used, then the
// first made.
std::vector<PatternSearch::Used> PatternSearch::nearestWholeFirst(std::vector<Used> used)
{
    std::vector<double> order(lp_.patterns().size(), 0);  // by pattern: its shortfall, perhaps drawn
    for (const auto& [p, x] : used)
        order[p] = shortfall(x) < kWholeTolerance || !lot_
                       ? shortfall(x)
                       : shortfall(x) + kDrawnShortfall * std::generate_canonical<double, 53>(*lot_);
    std::sort(used.begin(), used.end(), [&](const Used& a, const Used& b) {
        const double fa = order[a.first], fb = order[b.first];
        return fa != fb ? fa < fb : a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    return used;
}

// Cuts the patterns `used` (nearest whole first) as often as they are used
// whole, `whole` of them wholly; true where that cut anything.
bool PatternSearch::cutWholeParts(Node& node, const std::vector<Used>& used, std::size_t& whole)
{
    bool progress = false;
    for (; whole < used.size() && shortfall(used[whole].second) < kWholeTolerance; ++whole)
        for (long long k = std::llround(used[whole].second); k > 0; --k)
            progress = fix(node, lp_.patterns()[used[whole].first]) || progress;
    for (std::size_t k = whole; k < used.size(); ++k)
        for (long long copies = static_cast<long long>(std::floor(used[k].second)); copies > 0; --copies)
            progress = fix(node, lp_.patterns()[used[k].first]) || progress;
    return progress;
}

// Rounding up spends a bar the LP only half uses; where stock is short
// that can leave no plan, so first fit tries what is left as it stands.
// Then, without solving the LP again, every pattern it uses rounded up
// where its pieces are all still to cut, which leaves a few bars' worth
// for bin completion: often the plan the rest of the dive would find, for
// none of its LPs. Then the second and third nearest rounded up, each a
// dive of its own with a discrepancy less, and the nearest in `node`:
// false where the dive ends here.
bool PatternSearch::roundUpOneOf(Node& node, const std::vector<Used>& fractional, int discrepancies)
{
    finish(node);
    if (done())
        return false;
    finishRoundedUp(node, fractional);
    if (done())
        return false;
    const std::size_t choices = std::min<std::size_t>(3, fractional.size());
    for (std::size_t c = 1; c < choices && c <= static_cast<std::size_t>(discrepancies); ++c) {
        Node other = node;
        meter_.add(ticks::pass(node.bars.size()));
        if (roundUp(other, fractional[c]))
            dive(std::move(other), discrepancies - 1);
        if (done())
            return false;
    }
    return roundUp(node, fractional[0]);
}

void PatternSearch::perturb(std::uint64_t seed) { lot_.emplace(seed); }

bool PatternSearch::complete(Node& node, long long ticks)
{
    if (model_.capacity.size() != 1 || !lowerBound_ || costs_.ofType[0] <= 0)
        return false;
    const Int128 bars = (*lowerBound_ - node.value + costs_.ofType[0] - 1) / costs_.ofType[0];
    if (bars <= 0 || bars > kMostBarsToComplete || (node.counts[0] >= 0 && bars > node.counts[0]))
        return false;
    std::vector<long long> sizes;
    for (const ItemType& item : model_.items)
        sizes.push_back(item.size);
    long long work = 0;
    const auto patterns =
        completeBins(sizes, node.residual, model_.capacity[0], static_cast<long long>(bars), ticks, work);
    meter_.add(work);
    if (!patterns)
        return false;
    for (const std::vector<long long>& copies : *patterns)
        fix(node, {0, copies});
    return true;
}

void PatternSearch::completeToBound(long long ticks)
{
    if (done())
        return;
    Node node = root({});
    if (complete(node, ticks))
        finish(std::move(node));
}

void PatternSearch::combinePatterns(long long ticks)
{
    if (costs_.step == 0)
        return;
    if (!poolEnriched_) {
        lp_.addPatternsThroughEveryLength(meter_);
        poolEnriched_ = true;
    }
    // In steps of the costs, every plan's value is whole: a better plan is
    // at least one step better.
    const std::optional<Int128> beat = cutoff();
    const double below = beat ? static_cast<double>(*beat / costs_.step) - 0.5 : std::numeric_limits<double>::max();
    const MasterPlan master =
        solveRestrictedMaster(model_, lp_.patterns(), costs_, countsOf(problem_), below, ticks, meter_);
    if (!master.found)
        return;
    Node node = root({});
    for (const auto& [p, copies] : master.uses)
        for (long long k = 0; k < copies; ++k)
            fix(node, lp_.patterns()[p]);
    finish(std::move(node));
}
