#include "cutting/search/BranchAndPrice.h"

#include "cutting/core/Budgets.h"
#include "cutting/core/OptionalBounds.h"
#include "cutting/lp/Tolerances.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Rounds of cuts per node (kCutRounds) end sooner once a round no longer
// lifts the LP's value by kCutGain (in steps of the costs). Cuts are sought
// only while that value lies within kCutMargin steps below the bound:
// further below, the bound is the value rounded up to a plan's, and
// lifting the value within that step proves nothing; the plan is what is
// missing.
constexpr double kCutGain = 1e-9;
constexpr double kCutMargin = 0.01;

}  // namespace

BranchAndPrice::BranchAndPrice(const IntegerModel& model, const Costs& costs, const std::vector<long long>& counts,
                               PatternLp& lp, PatternSearch& search, WorkMeter& meter, Int128 bound)
    : model_(model), costs_(costs), lp_(lp), search_(search), meter_(meter), floor_(bound)
{
    Node root{bound, nextId_++, barRanges(counts, totalPieces(model)), {}};
    root.dives = 1;
    open_.insert(std::move(root));
}

Int128 BranchAndPrice::bound() const
{
    const std::optional<Int128> best = search_.cutoff();
    if (open_.empty())
        return std::max(floor_, best.value_or(floor_));
    const Int128 least = open_.begin()->bound;
    return std::max(floor_, best ? std::min(least, *best) : least);
}

bool BranchAndPrice::explore(long long ticks)
{
    bool any = false;
    const long long until = meter_.used() + std::min(ticks, meter_.left());
    while (!open_.empty() && !search_.done() && meter_.used() < until) {
        const std::optional<Int128> best = search_.cutoff();
        if (best && open_.begin()->bound >= *best) {
            open_.clear();  // every plan left in them is worth the best or more
            break;
        }
        if (open_.begin()->unsplittable && open_.begin()->dives > kMaxDiscrepancies)
            break;
        any = true;
        Node node = *open_.begin();
        open_.erase(open_.begin());
        if (node.unsplittable) {
            // Only dives can serve it: one more discrepancy each time.
            lp_.setPairs(node.pairs);
            search_.dive(node.dives++, node.ranges);
            open_.insert(std::move(node));
            break;
        }
        split(std::move(node));
    }
    search_.raiseLowerBound(bound());
    return any;
}

// Solves the node's LP and opens its children, or keeps it open for dives,
// where its bound leaves room for a better plan.
void BranchAndPrice::split(Node node)
{
    ++explored_;
    for (std::size_t i = 0; i < model_.items.size(); ++i)
        lp_.setDemand(i, model_.items[i].demand);
    for (std::size_t t = 0; t < node.ranges.size(); ++t)
        lp_.setRange(t, node.ranges[t].least, node.ranges[t].most);
    lp_.setPairs(node.pairs);
    PatternLp::Solution solution = lp_.solve(meter_);
    cut(node, solution);
    if (solution.provenShort)
        return;  // no plan within its ranges
    if (solution.bound)
        node.bound = std::max(node.bound, *solution.bound);
    if (search_.cutoff() && node.bound >= *search_.cutoff())
        return;
    if (meter_.ended() || !solution.solved) {
        node.unsplittable = true;  // nothing to split it by: dives may still serve it
        open_.insert(std::move(node));
        return;
    }

    if (const std::optional<std::size_t> type = typeToSplit(solution, node.ranges.size())) {
        splitOnBars(std::move(node), *type, solution.barsOfType[*type]);
        return;
    }
    if (const std::optional<std::pair<std::size_t, std::size_t>> pair = pairToSplit(solution)) {
        splitOnPair(std::move(node), *pair);
        return;
    }
    node.unsplittable = true;
    open_.insert(std::move(node));
}

// The type whose fraction of a bar is worth most. A single type's bars are
// bounded by the bound itself: a row for them would only sway the LP's
// choice among equal solutions.
std::optional<std::size_t> BranchAndPrice::typeToSplit(const PatternLp::Solution& solution, std::size_t types) const
{
    std::optional<std::size_t> type;
    double most = 0;
    for (std::size_t t = 0; types > 1 && t < types; ++t) {
        const double bars = solution.barsOfType[t];
        const double fraction = std::min(bars - std::floor(bars), std::ceil(bars) - bars);
        const double worth = fraction * std::max(1.0, static_cast<double>(costs_.ofType[t]));
        if (fraction > kWholeTolerance && worth > most) {
            most = worth;
            type = t;
        }
    }
    return type;
}

// At most floor(bars) of the type, or at least ceil(bars).
void BranchAndPrice::splitOnBars(Node node, std::size_t type, double bars)
{
    Node fewer = node, more = std::move(node);
    fewer.id = nextId_++;
    fewer.ranges[type].most = static_cast<long long>(std::floor(bars));
    more.id = nextId_++;
    more.ranges[type].least = static_cast<long long>(std::ceil(bars));
    fewer.dives = more.dives = 0;
    for (Node* child : {&fewer, &more})
        if (child->ranges[type].least <= child->ranges[type].most)
            open_.insert(std::move(*child));
}

// The pair in one bar, or never: together first (the newer), the way to a
// plan, as a dive.
void BranchAndPrice::splitOnPair(Node node, std::pair<std::size_t, std::size_t> pair)
{
    Node together = node, apart = std::move(node);
    apart.id = nextId_++;
    together.id = nextId_++;
    together.pairs.together.push_back(pair);
    apart.pairs.apart.push_back(pair);
    together.dives = apart.dives = 0;
    open_.insert(std::move(together));
    open_.insert(std::move(apart));
}

// Where the LP leaves room below the best plan, adds the cuts it violates
// and solves it again, round after round. Cuts hold for every plan, so
// they stay for every node and dive after.
void BranchAndPrice::cut(const Node& node, PatternLp::Solution& solution)
{
    for (int round = 0; round < kCutRounds; ++round) {
        const std::optional<Int128> best = search_.cutoff();
        if (!solution.solved || !solution.bound || !best || std::max(node.bound, *solution.bound) >= *best ||
            costs_.step == 0 || solution.value < static_cast<double>(*solution.bound / costs_.step) - kCutMargin ||
            meter_.ended() || lp_.addCuts(solution, meter_) == 0)
            return;
        const double before = solution.value;
        const std::optional<Int128> bound = solution.bound;
        solution = lp_.solve(meter_);
        solution.bound = greaterOf(solution.bound, bound);  // both hold
        if (solution.provenShort || solution.value < before + kCutGain)
            return;
    }
}

// Two lengths of one piece each, the patterns holding both used nearest
// half a bar: every plan cuts them in one bar or in two, so a child where
// they share a bar and one where they do not split the node's plans.
std::optional<std::pair<std::size_t, std::size_t>> BranchAndPrice::pairToSplit(const PatternLp::Solution& solution)
{
    if (!lp_.takesPairs())
        return std::nullopt;
    std::map<std::pair<std::size_t, std::size_t>, double> together;
    for (const auto& [p, x] : solution.patterns) {
        const std::vector<long long>& copies = lp_.patterns()[p].copies;
        std::vector<std::size_t> single;
        for (std::size_t i = 0; i < copies.size(); ++i)
            if (copies[i] > 0 && model_.items[i].demand == 1)
                single.push_back(i);
        for (std::size_t a = 0; a < single.size(); ++a)
            for (std::size_t b = a + 1; b < single.size(); ++b)
                together[{single[a], single[b]}] += x;
        meter_.add(ticks::pass(copies.size() + single.size() * single.size()));
    }
    std::optional<std::pair<std::size_t, std::size_t>> best;
    double nearest = kWholeTolerance;
    for (const auto& [pair, share] : together) {
        const double fraction = std::min(share, 1 - share);
        if (fraction > nearest) {
            nearest = fraction;
            best = pair;
        }
    }
    return best;
}
