#include "cutting/lp/PatternLp.h"

#include "cutting/bounds/BarCountBound.h"
#include "cutting/bounds/LowerBounds.h"
#include "cutting/core/Budgets.h"
#include "cutting/core/OptionalBounds.h"
#include "cutting/core/TwoThreads.h"
#include "cutting/lp/Tolerances.h"

#include <coin/ClpSimplex.hpp>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <numeric>

namespace {

// Jobs 0 .. count - 1, their results taken in order on this thread:
// take(k) after job(k, worker), until take says to stop. With two threads
// the odd jobs run on a second one (worker 1) meanwhile, which stops once
// this one does; what a job throws there comes out here.
template <class Job, class Take>
void inOrder(std::size_t count, bool twoThreads, const Job& job, const Take& take)
{
    if (!twoThreads) {
        for (std::size_t k = 0; k < count; ++k) {
            job(k, 0);
            if (!take(k))
                return;
        }
        return;
    }
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t oddDone = 0;  // jobs 1, 3, ... the second thread has finished
    bool stop = false, failedThere = false;
    const auto oddJobs = [&] {
        for (std::size_t k = 1; k < count; k += 2) {
            if (const std::lock_guard<std::mutex> lock(mutex); stop)
                return;
            job(k, 1);
            const std::lock_guard<std::mutex> lock(mutex);
            ++oddDone;
            changed.notify_one();
        }
    };
    const auto allInOrder = [&] {
        for (std::size_t k = 0; k < count; ++k) {
            if (k % 2 == 0) {
                job(k, 0);
            } else {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait(lock, [&] { return oddDone > k / 2 || failedThere; });
                if (oddDone <= k / 2)
                    return;
            }
            if (!take(k))
                return;
        }
    };
    runOnTwoThreads([&](int worker) { worker == 0 ? allInOrder() : oddJobs(); },
                    [&](int worker, bool failed) {
                        const std::lock_guard<std::mutex> lock(mutex);
                        stop = stop || worker == 0;
                        failedThere = failedThere || (worker == 1 && failed);
                        changed.notify_one();
                    });
}

}  // namespace

struct PatternLp::Lp {
    ClpSimplex simplex;
    int artificials = 0;  // the first columns: one per item, the empty bars, the stand-ins
};

PatternLp::PatternLp(const IntegerModel& model, const PieceCovers& covers, const Costs& costs,
                     std::vector<long long> count, Goal goal)
    : lp_(std::make_unique<Lp>()), model_(model), pieceCovers_(covers), costs_(costs), goal_(goal),
      least_(count.size(), 0), most_(std::move(count))
{
    // Costs in steps keep the LP's numbers small; CLP sees them in double,
    // which only the search relies on.
    for (const Int128 cost : costs_.ofType)
        lpCost_.push_back(goal_ == Goal::leastCost && costs_.step > 0 ? static_cast<double>(cost / costs_.step) : 0.0);
    ClpSimplex& simplex = lp_->simplex;
    simplex.setLogLevel(0);
    const int items = static_cast<int>(model.items.size());
    std::vector<double> lower, upper;
    for (const ItemType& item : model.items) {
        lower.push_back(static_cast<double>(item.demand));
        upper.push_back(COIN_DBL_MAX);
        demand_.push_back(item.demand);
    }
    for (const long long most : most_) {
        lower.push_back(-COIN_DBL_MAX);
        upper.push_back(most < 0 ? COIN_DBL_MAX : static_cast<double>(most));
    }
    const std::vector<CoinBigIndex> starts(lower.size() + 1, 0);
    simplex.addRows(static_cast<int>(lower.size()), lower.data(), upper.data(), starts.data(), nullptr, nullptr);
    // For the least cost, prohibitive: more than any bar could cost.
    const double penalty =
        goal_ == Goal::leastCost ? 1e4 * std::max(1.0, *std::max_element(lpCost_.begin(), lpCost_.end())) : 1.0;
    for (int i = 0; i < items; ++i) {
        const double one = 1;
        simplex.addColumn(1, &i, &one, 0, COIN_DBL_MAX, penalty);
    }
    // Free bars (the goal cutEveryPiece) need no empty ones: no bar is
    // asked for there.
    if (goal_ == Goal::leastCost)
        for (std::size_t t = 0; t < most_.size(); ++t) {
            const int row = items + static_cast<int>(t);
            const double one = 1;
            simplex.addColumn(1, &row, &one, 0, COIN_DBL_MAX, lpCost_[t]);
        }
    // A piece may stand in for the next shorter one (dual-optimal
    // inequalities: some optimal duals rank the lengths as they are), open
    // only while the first solve converges.
    if (goal_ == Goal::leastCost)
        for (int i = 0; i + 1 < items; ++i) {
            const ItemType& longer = model.items[static_cast<std::size_t>(i)];
            const ItemType& shorter = model.items[static_cast<std::size_t>(i) + 1];
            if (longer.size < shorter.size || longer.boundSize < shorter.boundSize)
                continue;
            const int rows[] = {i, i + 1};
            const double elements[] = {-1, 1};
            simplex.addColumn(2, rows, elements, 0, 0, 0);
            standIns_.push_back({simplex.numberColumns() - 1, static_cast<std::size_t>(i)});
        }
    lp_->artificials = simplex.numberColumns();

    // Cuts and pairs serve the least cost only, and only where the table
    // behind the penalised knapsack stays small.
    penaltyPricing_ = goal_ == Goal::leastCost;
    const std::vector<long long> ones(model.items.size(), 1);
    for (std::size_t t = 0; t < model.capacity.size() && penaltyPricing_; ++t)
        penaltyPricing_ = penaltyKnapsackFits(knapsackItems(ones, false), model.capacity[t]) &&
                          (model.exact || penaltyKnapsackFits(knapsackItems(ones, true), model.boundCapacity[t]));
}

PatternLp::~PatternLp() = default;

bool PatternLp::addPattern(const Pattern& pattern)
{
    if (!known_.emplace(pattern.stockType, pattern.copies).second)
        return false;
    std::vector<int> rows;
    std::vector<double> elements;
    for (std::size_t i = 0; i < pattern.copies.size(); ++i)
        if (pattern.copies[i] > 0) {
            rows.push_back(static_cast<int>(i));
            elements.push_back(static_cast<double>(pattern.copies[i]));
        }
    rows.push_back(static_cast<int>(model_.items.size() + pattern.stockType));
    elements.push_back(1);
    for (std::size_t c = 0; c < cuts_.size(); ++c)
        if (const long long copies = cutCopies(cuts_[c], pattern.copies); copies > 0) {
            rows.push_back(cutRow(c));
            elements.push_back(static_cast<double>(copies));
        }
    lp_->simplex.addColumn(static_cast<int>(rows.size()), rows.data(), elements.data(), 0,
                           allowed(pattern) ? COIN_DBL_MAX : 0.0, lpCost_[pattern.stockType]);
    patterns_.push_back(pattern);
    return true;
}

void PatternLp::setDemand(std::size_t item, long long demand)
{
    demand_[item] = demand;
    lp_->simplex.setRowLower(static_cast<int>(item), static_cast<double>(demand));
    for (std::size_t c = 0; c < cuts_.size(); ++c) {
        const std::array<std::size_t, 3>& items = cuts_[c].items;
        if (std::find(items.begin(), items.end(), item) != items.end())
            lp_->simplex.setRowUpper(cutRow(c), static_cast<double>(cutLimit(cuts_[c], demand_)));
    }
}

void PatternLp::setPairs(const KnapsackPairs& pairs)
{
    pairs_ = pairs;
    pairsChanged_ = true;
}

// A rule binds only while the demand has pieces of both lengths, as in
// the knapsack.
bool PatternLp::allowed(const Pattern& pattern) const
{
    for (const auto& [a, b] : pairs_.apart)
        if (pattern.copies[a] > 0 && pattern.copies[b] > 0)
            return false;
    for (const auto& [a, b] : pairs_.together)
        if (demand_[a] > 0 && demand_[b] > 0 && pattern.copies[a] != pattern.copies[b])
            return false;
    return true;
}

void PatternLp::boundColumns()
{
    for (std::size_t p = 0; p < patterns_.size(); ++p)
        lp_->simplex.setColumnUpper(lp_->artificials + static_cast<int>(p), allowed(patterns_[p]) ? COIN_DBL_MAX : 0.0);
}

int PatternLp::cutRow(std::size_t cut) const { return static_cast<int>(model_.items.size() + most_.size() + cut); }

std::size_t PatternLp::addCuts(const Solution& solution, WorkMeter& meter)
{
    if (!penaltyPricing_ || cuts_.size() >= kMostCuts)
        return 0;
    const Separation found = violatedCuts(patterns_, solution.patterns, demand_, knownCuts_,
                                          std::min(kCutsPerRound, kMostCuts - cuts_.size()));
    meter.add(ticks::pass(solution.patterns.size() * model_.items.size() + found.candidates));
    for (const SubsetRowCut& cut : found.cuts) {
        std::vector<int> columns;
        std::vector<double> elements;
        for (std::size_t p = 0; p < patterns_.size(); ++p)
            if (const long long copies = cutCopies(cut, patterns_[p].copies); copies > 0) {
                columns.push_back(lp_->artificials + static_cast<int>(p));
                elements.push_back(static_cast<double>(copies));
            }
        lp_->simplex.addRow(static_cast<int>(columns.size()), columns.data(), elements.data(), -COIN_DBL_MAX,
                            static_cast<double>(cutLimit(cut, demand_)));
        cuts_.push_back(cut);
        knownCuts_.insert(cut.items);
    }
    return found.cuts.size();
}

std::vector<KnapsackPenalty> PatternLp::penalties(const std::vector<double>& duals, int shift) const
{
    // A <= row's dual is at most zero; as for the weights, rounding it
    // down costs precision, never validity. Capped far below what could
    // overflow the knapsack's sums.
    std::vector<KnapsackPenalty> penalties;
    for (std::size_t c = 0; c < cuts_.size(); ++c) {
        const double dual = -duals[static_cast<std::size_t>(cutRow(c))];
        const double scaled = std::isfinite(dual) && dual > 0 ? std::floor(std::ldexp(dual, shift)) : 0.0;
        penalties.push_back({cuts_[c].items, static_cast<long long>(std::min(scaled, 0x1p61))});
    }
    return penalties;
}

KnapsackFill PatternLp::priced(const std::vector<KnapsackItem>& items, long long capacity,
                               const std::vector<KnapsackPenalty>& penalties) const
{
    return penalties.empty() && pairs_.empty() ? bestKnapsack(items, capacity)
                                               : bestKnapsackWithPenalties(items, capacity, penalties, pairs_);
}

void PatternLp::setRange(std::size_t type, long long least, long long most)
{
    least_[type] = least;
    most_[type] = most;
    const int row = static_cast<int>(model_.items.size() + type);
    lp_->simplex.setRowLower(row, least > 0 ? static_cast<double>(least) : -COIN_DBL_MAX);
    lp_->simplex.setRowUpper(row, most < 0 ? COIN_DBL_MAX : static_cast<double>(most));
}

std::vector<double> PatternLp::lastDuals() const
{
    // Copied: adding a column may move the simplex's own arrays.
    const double* duals = lp_->simplex.dualRowSolution();
    return std::vector<double>(duals, duals + lp_->simplex.numberRows());
}

std::vector<double> PatternLp::itemDuals(const std::vector<double>& duals) const
{
    return std::vector<double>(duals.begin(), duals.begin() + static_cast<std::ptrdiff_t>(model_.items.size()));
}

// What stays the same while one solve prices: the bars a plan may use
// and the pieces' own covers, for the bounds.
struct PatternLp::Bounding {
    long long pieces = 0;
    Costs costs;  // those of the goal: none for cutEveryPiece
    std::vector<BarRange> ranges;
    std::vector<BarCover> pieceCovers;
};

struct PatternLp::Pricing {
    std::vector<Pattern> best;  // per stock type the plan may buy
    bool provenShort = false;   // by the covers; nothing else holds then
    Int128 leastBarCost = 0;    // of whole bars meeting the covers
    std::optional<LagrangianBound> lagrangian;
};

PatternLp::Pricing PatternLp::price(const std::vector<double>& duals, const Bounding& bounding, WorkMeter& meter) const
{
    Pricing pricing;
    const DualWeights weights = dualWeights(itemDuals(duals), demand_, bounding.costs);
    const std::vector<KnapsackItem> items = knapsackItems(weights.weight, false);
    const std::vector<KnapsackItem> boundItems = model_.exact ? items : knapsackItems(weights.weight, true);
    const std::vector<KnapsackPenalty> penalties = this->penalties(duals, weights.shift);
    Int128 required = weights.ofDemand;
    for (std::size_t c = 0; c < cuts_.size(); ++c)
        required -= Int128{penalties[c].weight} * cutLimit(cuts_[c], demand_);
    std::vector<Int128> mostPerBar;
    for (std::size_t t = 0; t < model_.capacity.size(); ++t) {
        const KnapsackFill fill = priced(items, model_.capacity[t], penalties);
        meter.add(fill.work);
        if (model_.exact) {
            mostPerBar.push_back(fill.upperBound);
        } else {
            const KnapsackFill most = priced(boundItems, model_.boundCapacity[t], penalties);
            meter.add(most.work);
            mostPerBar.push_back(most.upperBound);
        }
        if (most_[t] != 0)
            pricing.best.push_back({t, fill.copies});
    }
    std::vector<BarCover> covers = bounding.pieceCovers;
    covers.push_back({mostPerBar, required});
    const LeastBarCost least = leastBarCost(bounding.costs.ofType, bounding.ranges, covers, kBarCountWork);
    pricing.provenShort = least.status == LeastBarCost::Status::infeasible;
    pricing.leastBarCost = least.value;
    if (goal_ == Goal::leastCost)
        pricing.lagrangian = lagrangianBound(costs_, most_, bounding.pieces, weights.shift, required, mostPerBar);
    return pricing;
}

std::vector<double> PatternLp::firstCenter() const
{
    // Each length worth its share of the bar that is cheapest per unit of
    // its capacity: the duals of the bound of the pieces' total length,
    // which is near the LP's value wherever bars are filled well.
    double perUnit = std::numeric_limits<double>::infinity();
    for (std::size_t t = 0; t < model_.capacity.size(); ++t)
        if (most_[t] != 0 && model_.capacity[t] > 0)
            perUnit = std::min(perUnit, lpCost_[t] / static_cast<double>(model_.capacity[t]));
    std::vector<double> center(static_cast<std::size_t>(lp_->simplex.numberRows()), 0.0);
    for (std::size_t i = 0; i < model_.items.size() && std::isfinite(perUnit); ++i)
        center[i] = perUnit * static_cast<double>(model_.items[i].size);
    return center;
}

std::vector<Pattern> PatternLp::variants(const Pattern& pattern, const std::vector<double>& duals) const
{
    long long room = model_.capacity[pattern.stockType];
    for (std::size_t i = 0; i < pattern.copies.size(); ++i)
        room -= pattern.copies[i] * model_.items[i].size;
    std::vector<Pattern> found;
    for (std::size_t out = 0; out < pattern.copies.size(); ++out) {
        if (pattern.copies[out] == 0)
            continue;
        Pattern variant = pattern;
        --variant.copies[out];
        // Refilled with the piece worth most that fits, again and again.
        for (long long left = room + model_.items[out].size;;) {
            std::optional<std::size_t> best;
            for (std::size_t i = 0; i < variant.copies.size(); ++i)
                if (i != out && variant.copies[i] < demand_[i] && model_.items[i].size <= left && duals[i] > 0 &&
                    (!best || duals[i] > duals[*best]))
                    best = i;
            if (!best)
                break;
            ++variant.copies[*best];
            left -= model_.items[*best].size;
        }
        found.push_back(std::move(variant));
    }
    return found;
}

double PatternLp::reducedCost(const Pattern& pattern, const std::vector<double>& duals) const
{
    double cost = lpCost_[pattern.stockType] - duals[model_.items.size() + pattern.stockType];
    for (std::size_t i = 0; i < model_.items.size(); ++i)
        cost -= duals[i] * static_cast<double>(pattern.copies[i]);
    for (std::size_t c = 0; c < cuts_.size(); ++c)
        cost -= duals[static_cast<std::size_t>(cutRow(c))] * static_cast<double>(cutCopies(cuts_[c], pattern.copies));
    return cost;
}

PatternLp::Solution PatternLp::solve(WorkMeter& meter) { return generateColumns(meter, false, 1); }

PatternLp::Solution PatternLp::solveFirst(WorkMeter& meter, int threads)
{
    return generateColumns(meter, goal_ == Goal::leastCost, threads);
}

void PatternLp::openStandIns(bool open)
{
    for (const StandIn& standIn : standIns_)
        lp_->simplex.setColumnUpper(standIn.column, open ? COIN_DBL_MAX : 0.0);
}

// A stand-in's flow is carried by patterns holding its longer piece, one
// of which each cuts as the shorter instead; longest first, so that a
// chain of stand-ins passes down through the patterns made before.
void PatternLp::addPatternsUndoingStandIns(WorkMeter& meter)
{
    const double* x = lp_->simplex.primalColumnSolution();
    std::vector<std::pair<Pattern, double>> used;  // with their values, as they change
    for (std::size_t p = 0; p < patterns_.size(); ++p)
        if (const double value = x[static_cast<std::size_t>(lp_->artificials) + p]; value > kUsedTolerance)
            used.emplace_back(patterns_[p], value);
    std::vector<Pattern> made;
    for (const StandIn& standIn : standIns_) {
        double left = x[standIn.column];
        if (left <= kUsedTolerance)
            continue;
        meter.add(ticks::pass(used.size()));
        for (std::size_t u = 0; u < used.size() && left > kUsedTolerance; ++u) {
            if (used[u].first.copies[standIn.longer] == 0 || used[u].second <= kUsedTolerance)
                continue;
            const double moved = std::min(left, used[u].second);
            Pattern changed = used[u].first;
            --changed.copies[standIn.longer];
            ++changed.copies[standIn.longer + 1];
            used[u].second -= moved;
            left -= moved;
            used.emplace_back(changed, moved);
            made.push_back(std::move(changed));
        }
    }
    for (const Pattern& pattern : made)
        addPattern(pattern);
}

PatternLp::Solution PatternLp::generateColumns(WorkMeter& meter, bool stabilised, int threads)
{
    ClpSimplex& simplex = lp_->simplex;
    Solution solution;
    Bounding bounding;
    bounding.pieces = std::accumulate(demand_.begin(), demand_.end(), 0LL);
    // The weights' room is set by the costs the bound multiplies; finding
    // whether the stock suffices multiplies none.
    bounding.costs = costs_;
    if (goal_ == Goal::cutEveryPiece)
        std::fill(bounding.costs.ofType.begin(), bounding.costs.ofType.end(), 0);
    bounding.ranges = barRanges(most_, bounding.pieces);
    for (std::size_t t = 0; t < bounding.ranges.size(); ++t)
        bounding.ranges[t].least = least_[t];
    bounding.pieceCovers = pieceCovers_.of(demand_);
    // The demand decides which rules bind.
    if (pairsChanged_ || !pairs_.empty())
        boundColumns();
    pairsChanged_ = false;
    std::optional<Int128> lpBound;  // the Lagrangian alone
    // Each solve prices first at the duals that bounded best in the last
    // (whose demand, in a dive or a node, differs a little): where they
    // bound as much as the LP's value, that is its optimum at once.
    std::optional<double> centerValue;  // for this demand
    bool standIns = false;
    if (stabilised) {
        center_ = firstCenter();
        addPatternsThroughEveryLength(center_, meter, threads);
        standIns = !standIns_.empty();
        openStandIns(standIns);
    } else if (!center_.empty()) {
        center_.resize(static_cast<std::size_t>(simplex.numberRows()), 0.0);  // for cuts added since
    }
    for (;;) {
        ++iterations_;
        simplex.primal();
        long long pivots = simplex.numberIterations();
        if (!simplex.isProvenOptimal()) {
            simplex.dual();
            pivots += simplex.numberIterations();
        }
        // Besides the pivots, each solve sets up, factorises and checks
        // its rows and columns.
        meter.add(ticks::lpSolve(pivots, simplex.numberRows(), simplex.numberColumns()));
        if (!simplex.isProvenOptimal())
            return solution;
        solution.value = simplex.objectiveValue();
        const std::vector<double> duals = lastDuals();
        // At the center itself until its bound is known; then, smoothing, a
        // share of the way from the LP's duals to it; then, or if nothing
        // found there prices out at the LP's duals, at those.
        bool added = false, atLpDuals = false, centerMeetsValue = false;
        for (bool missed = false; !added && !atLpDuals && !centerMeetsValue && !meter.ended();) {
            const double weight = missed || center_.empty() ? 0 : !centerValue ? 1 : stabilised ? kSmoothing : 0;
            missed = weight < 1;
            atLpDuals = weight == 0;
            std::vector<double> at = duals;
            for (std::size_t r = 0; r < at.size() && !atLpDuals; ++r)
                at[r] = weight * center_[r] + (1 - weight) * duals[r];
            const Pricing pricing = price(at, bounding, meter);
            if (pricing.provenShort) {
                solution.provenShort = true;
                return solution;
            }
            if (pricing.lagrangian)
                raiseTo(lpBound, pricing.lagrangian->bound);
            if (goal_ == Goal::leastCost) {
                const Int128 bound = std::max(lpBound.value_or(pricing.leastBarCost), pricing.leastBarCost);
                raiseTo(solution.bound, bound);
                const double value =
                    pricing.lagrangian ? pricing.lagrangian->value : -std::numeric_limits<double>::infinity();
                if (!centerValue || value > *centerValue) {
                    center_ = at;
                    centerValue = value;
                }
                // No duals bound above the LP's optimum: once the center's
                // bound meets the LP's value, that is the optimum.
                centerMeetsValue = costs_.step > 0 &&
                                   *centerValue / static_cast<double>(costs_.step) >=
                                       solution.value - kReducedCostTolerance * std::max(1.0, std::abs(solution.value));
                if (centerMeetsValue)
                    break;
            }
            for (const Pattern& pattern : pricing.best) {
                const double tolerance =
                    std::max(kReducedCostTolerance, kReducedCostShare * lpCost_[pattern.stockType]);
                if (reducedCost(pattern, duals) >= -tolerance)
                    continue;
                added = addPattern(pattern) || added;
                // Its neighbours cost little to make and often price out
                // too: fewer iterations for the same LP. Those one swap
                // away join where they price out; with one stock type, so
                // do the best few of those two swaps away.
                std::vector<std::pair<double, Pattern>> twoAway;
                for (const Pattern& variant : variants(pattern, at)) {
                    if (reducedCost(variant, duals) < -tolerance)
                        addPattern(variant);
                    if (model_.capacity.size() == 1)
                        for (Pattern& second : variants(variant, at))
                            if (const double cost = reducedCost(second, duals); cost < -tolerance)
                                twoAway.emplace_back(cost, std::move(second));
                }
                std::stable_sort(twoAway.begin(), twoAway.end(),
                                 [](const auto& a, const auto& b) { return a.first < b.first; });
                std::size_t joined = 0;
                for (auto it = twoAway.begin(); it != twoAway.end() && joined < kTwoSwapsAway; ++it)
                    joined += addPattern(it->second) ? 1 : 0;
            }
        }
        const bool converged = !added && (atLpDuals || centerMeetsValue);
        // Whole bars may bound the value long before the LP converges; the
        // dives want its converged solution, so only the LP's own bound ends
        // column generation early.
        const bool boundReachesValue =
            lpBound && costs_.step > 0 &&
            static_cast<double>(*lpBound / costs_.step) >= std::ceil(solution.value - kWholeTolerance);
        if ((converged || boundReachesValue) && standIns) {
            addPatternsUndoingStandIns(meter);
            openStandIns(standIns = false);  // on to the LP of patterns alone
            continue;
        }
        if (converged) {
            solution.converged = true;
            break;
        }
        if (boundReachesValue || meter.ended())
            break;
    }
    // The last LP, before the columns just added.
    solution.solved = true;
    const double* x = simplex.primalColumnSolution();
    solution.feasible = true;
    for (std::size_t i = 0; i < model_.items.size(); ++i)
        solution.feasible = solution.feasible && x[i] < kUsedTolerance;
    // Pieces that stand in for others are no plan's either.
    for (const StandIn& standIn : standIns_)
        solution.feasible = solution.feasible && x[standIn.column] < kUsedTolerance;
    openStandIns(false);
    for (std::size_t p = 0; p < patterns_.size(); ++p) {
        const double value = x[static_cast<std::size_t>(lp_->artificials) + p];
        if (value > kUsedTolerance)
            solution.patterns.push_back({p, value});
    }
    const double* activity = simplex.primalRowSolution();
    solution.barsOfType.assign(activity + model_.items.size(), activity + model_.items.size() + most_.size());
    return solution;
}

std::vector<KnapsackItem> PatternLp::knapsackItems(const std::vector<long long>& weights, bool forBounds) const
{
    std::vector<KnapsackItem> items;
    for (std::size_t i = 0; i < model_.items.size(); ++i)
        items.push_back({forBounds ? model_.items[i].boundSize : model_.items[i].size, demand_[i], weights[i]});
    return items;
}

void PatternLp::addPatternsThroughEveryLength(WorkMeter& meter)
{
    addPatternsThroughEveryLength(lastDuals(), meter, 1);
}

void PatternLp::addPatternsThroughEveryLength(const std::vector<double>& duals, WorkMeter& meter, int threads)
{
    // Every length at least a weight of 1, so that a pattern is filled.
    std::vector<long long> weights = dualWeights(itemDuals(duals), demand_, costs_).weight;
    for (long long& weight : weights)
        weight = std::max(weight, 1LL);
    std::vector<KnapsackItem> items = knapsackItems(weights, false);
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i].maxCopies = model_.items[i].demand;
    struct Through {  // a piece of this length, on this type, the rest to be filled
        std::size_t type, item;
    };
    std::vector<Through> through;
    for (std::size_t t = 0; t < model_.capacity.size(); ++t)
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].size <= model_.capacity[t] && items[i].maxCopies > 0)
                through.push_back({t, i});
    std::vector<Pattern> found(through.size());
    std::vector<long long> work(through.size(), 0);
    std::vector<KnapsackItem> own[] = {items, items};  // per thread
    const auto fill = [&](std::size_t k, int worker) {
        std::vector<KnapsackItem>& mine = own[worker];
        const std::size_t item = through[k].item;
        --mine[item].maxCopies;
        KnapsackFill best = bestKnapsack(mine, model_.capacity[through[k].type] - mine[item].size);
        ++mine[item].maxCopies;
        ++best.copies[item];
        work[k] = best.work;
        found[k] = {through[k].type, std::move(best.copies)};
    };
    // Each joins the LP, and its work counts, in order, with the meter
    // asked before each: the LP and the meter are the same with one thread
    // or two. The first knapsack goes alone, to weigh them.
    const auto take = [&](std::size_t k) {
        if (meter.ended())
            return false;
        meter.add(work[k]);
        addPattern(found[k]);
        found[k] = {};
        return true;
    };
    if (through.empty() || meter.ended())
        return;
    fill(0, 0);
    if (!take(0))
        return;
    const bool twoThreads = threads > 1 && work[0] >= kTicksWorthAThread;
    inOrder(
        through.size() - 1, twoThreads, [&](std::size_t k, int worker) { fill(k + 1, worker); },
        [&](std::size_t k) { return take(k + 1); });
}
