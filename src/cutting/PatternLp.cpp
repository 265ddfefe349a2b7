#include "PatternLp.h"

#include "BarCountBound.h"
#include "LowerBounds.h"
#include "Tolerances.h"

#include <coin/ClpSimplex.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Each round of cuts adds a few rows, and each row makes every pricing
// knapsack's search longer: a few hundred at most.
constexpr std::size_t kCutsPerRound = 30;
constexpr std::size_t kMostCuts = 400;

}  // namespace

struct PatternLp::Lp {
    ClpSimplex simplex;
    int artificials = 0;  // the first columns: one per item, then the empty bars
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
        lp_->simplex.setColumnUpper(lp_->artificials + static_cast<int>(p),
                                    allowed(patterns_[p]) ? COIN_DBL_MAX : 0.0);
}

int PatternLp::cutRow(std::size_t cut) const
{
    return static_cast<int>(model_.items.size() + most_.size() + cut);
}

std::size_t PatternLp::addCuts(const Solution& solution, WorkMeter& meter)
{
    if (!penaltyPricing_ || cuts_.size() >= kMostCuts)
        return 0;
    const Separation found = violatedCuts(patterns_, solution.patterns, demand_, knownCuts_,
                                          std::min(kCutsPerRound, kMostCuts - cuts_.size()));
    meter.add(1 + static_cast<long long>((solution.patterns.size() * model_.items.size() + found.candidates) / 16));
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

PatternLp::Solution PatternLp::solve(WorkMeter& meter)
{
    ClpSimplex& simplex = lp_->simplex;
    Solution solution;
    const long long pieces = std::accumulate(demand_.begin(), demand_.end(), 0LL);
    // The weights' room is set by the costs the bound multiplies; finding
    // whether the stock suffices multiplies none.
    Costs free = costs_;
    std::fill(free.ofType.begin(), free.ofType.end(), 0);
    std::vector<BarRange> ranges = barRanges(most_, pieces);
    for (std::size_t t = 0; t < ranges.size(); ++t)
        ranges[t].least = least_[t];
    const std::vector<BarCover> pieceCovers = pieceCovers_.of(demand_);
    // The demand decides which rules bind.
    if (pairsChanged_ || !pairs_.empty())
        boundColumns();
    pairsChanged_ = false;
    std::optional<Int128> lpBound;  // the Lagrangian alone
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
        meter.add(simplexTicks(pivots, simplex.numberRows()) + 20 + 4 * simplex.numberRows() + simplex.numberColumns());
        if (!simplex.isProvenOptimal())
            return solution;
        const std::vector<double> duals = lastDuals();
        const DualWeights weights = dualWeights(itemDuals(duals), demand_, goal_ == Goal::leastCost ? costs_ : free);
        const std::vector<KnapsackItem> items = knapsackItems(weights.weight, false);
        const std::vector<KnapsackItem> boundItems = model_.exact ? items : knapsackItems(weights.weight, true);
        const std::vector<KnapsackPenalty> penalties = this->penalties(duals, weights.shift);
        Int128 required = weights.ofDemand;
        for (std::size_t c = 0; c < cuts_.size(); ++c)
            required -= Int128{penalties[c].weight} * cutLimit(cuts_[c], demand_);
        std::vector<Int128> mostPerBar;
        bool added = false;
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
            if (most_[t] == 0)
                continue;
            const double countDual = duals[model_.items.size() + t];
            const double worth = std::ldexp(static_cast<double>(fill.value), -weights.shift);
            const double tolerance = std::max(kReducedCostTolerance, kReducedCostShare * lpCost_[t]);
            if (lpCost_[t] - countDual - worth < -tolerance)
                added = addPattern({t, fill.copies}) || added;
        }
        solution.value = simplex.objectiveValue();
        std::vector<BarCover> covers = pieceCovers;
        covers.push_back({mostPerBar, required});
        const LeastBarCost least =
            leastBarCost(goal_ == Goal::leastCost ? costs_.ofType : free.ofType, ranges, covers, kBarCountWork);
        if (least.status == LeastBarCost::Status::infeasible) {
            solution.provenShort = true;
            return solution;
        }
        if (goal_ == Goal::leastCost) {
            const std::optional<Int128> lagrangian =
                lagrangianBound(costs_, most_, pieces, weights.shift, required, mostPerBar);
            if (lagrangian && (!lpBound || *lagrangian > *lpBound))
                lpBound = lagrangian;
            const Int128 bound = std::max(lpBound.value_or(least.value), least.value);
            if (!solution.bound || bound > *solution.bound)
                solution.bound = bound;
        }
        if (!added) {
            solution.converged = true;
            break;
        }
        // Whole bars may bound the value long before the LP converges; the
        // dives want its converged solution, so only the LP's own bound ends
        // column generation early.
        const bool boundReachesValue =
            lpBound && costs_.step > 0 &&
            static_cast<double>(*lpBound / costs_.step) >= std::ceil(solution.value - kWholeTolerance);
        if (boundReachesValue || meter.ended())
            break;
    }
    // The last LP, before the columns just added.
    solution.solved = true;
    const double* x = simplex.primalColumnSolution();
    solution.feasible = true;
    for (std::size_t i = 0; i < model_.items.size(); ++i)
        solution.feasible = solution.feasible && x[i] < kUsedTolerance;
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
    // Every length at least a weight of 1, so that a pattern is filled.
    std::vector<long long> weights = dualWeights(itemDuals(lastDuals()), demand_, costs_).weight;
    for (long long& weight : weights)
        weight = std::max(weight, 1LL);
    std::vector<KnapsackItem> items = knapsackItems(weights, false);
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i].maxCopies = model_.items[i].demand;
    for (std::size_t t = 0; t < model_.capacity.size(); ++t)
        for (std::size_t forced = 0; forced < items.size() && !meter.ended(); ++forced) {
            if (items[forced].size > model_.capacity[t] || items[forced].maxCopies == 0)
                continue;
            --items[forced].maxCopies;
            KnapsackFill fill = bestKnapsack(items, model_.capacity[t] - items[forced].size);
            meter.add(fill.work);
            ++items[forced].maxCopies;
            ++fill.copies[forced];
            addPattern({t, fill.copies});
        }
}
