#include "PatternLp.h"

#include "Knapsack.h"

#include <coin/ClpSimplex.hpp>

#include <algorithm>
#include <cmath>

struct PatternLp::Lp {
    ClpSimplex simplex;
    int artificials = 0;  // the first columns
};

namespace {

constexpr double kReducedCostTolerance = 1e-9;

}  // namespace

PatternLp::PatternLp(const IntegerModel& model, std::vector<double> cost, std::vector<long long> count)
    : lp_(std::make_unique<Lp>()), model_(model), cost_(std::move(cost))
{
    ClpSimplex& simplex = lp_->simplex;
    simplex.setLogLevel(0);
    const int items = static_cast<int>(model.items.size());
    std::vector<double> lower, upper;
    for (const ItemType& item : model.items) {
        lower.push_back(static_cast<double>(item.demand));
        upper.push_back(COIN_DBL_MAX);
        demand_.push_back(item.demand);
    }
    for (std::size_t t = 0; t < count.size(); ++t) {
        countRow_.push_back(count[t] < 0 ? -1 : static_cast<int>(lower.size()));
        if (count[t] >= 0) {
            lower.push_back(-COIN_DBL_MAX);
            upper.push_back(static_cast<double>(count[t]));
        }
    }
    const std::vector<CoinBigIndex> starts(lower.size() + 1, 0);
    simplex.addRows(static_cast<int>(lower.size()), lower.data(), upper.data(), starts.data(), nullptr, nullptr);
    // Prohibitive: more than any plan could cost.
    double penalty = 1;
    for (double c : cost_)
        penalty = std::max(penalty, c);
    penalty *= 1e4;
    for (int i = 0; i < items; ++i) {
        const double one = 1;
        simplex.addColumn(1, &i, &one, 0, COIN_DBL_MAX, penalty);
    }
    lp_->artificials = items;
}

PatternLp::~PatternLp() = default;

void PatternLp::addPattern(const Pattern& pattern)
{
    std::vector<int> rows;
    std::vector<double> elements;
    for (std::size_t i = 0; i < pattern.copies.size(); ++i)
        if (pattern.copies[i] > 0) {
            rows.push_back(static_cast<int>(i));
            elements.push_back(static_cast<double>(pattern.copies[i]));
        }
    if (countRow_[pattern.stockType] >= 0) {
        rows.push_back(countRow_[pattern.stockType]);
        elements.push_back(1);
    }
    lp_->simplex.addColumn(static_cast<int>(rows.size()), rows.data(), elements.data(), 0, COIN_DBL_MAX,
                           cost_[pattern.stockType]);
    patterns_.push_back(pattern);
}

void PatternLp::setDemand(std::size_t item, long long demand)
{
    demand_[item] = demand;
    lp_->simplex.setRowLower(static_cast<int>(item), static_cast<double>(demand));
}

void PatternLp::setCount(std::size_t type, long long count)
{
    if (countRow_[type] >= 0)
        lp_->simplex.setRowUpper(countRow_[type], static_cast<double>(std::max(count, 0LL)));
}

PatternLp::Solution PatternLp::solve(std::chrono::steady_clock::time_point deadline,
                                     const std::function<double(double)>& roundUp)
{
    ClpSimplex& simplex = lp_->simplex;
    Solution solution;
    for (;;) {
        ++iterations_;
        simplex.primal();
        if (!simplex.isProvenOptimal())
            simplex.dual();
        // Copied: adding a column may move the simplex's own arrays.
        const std::vector<double> duals(simplex.dualRowSolution(), simplex.dualRowSolution() + simplex.numberRows());

        bool added = false;
        double bestKnapsack = 0;
        const std::vector<KnapsackItem> items = knapsackItems(duals.data(), demand_);
        for (std::size_t t = 0; t < model_.capacity.size(); ++t) {
            const KnapsackFill fill = ::bestKnapsack(items, model_.capacity[t]);
            bestKnapsack = std::max(bestKnapsack, fill.value);
            const double countDual = countRow_[t] >= 0 ? duals[static_cast<std::size_t>(countRow_[t])] : 0.0;
            if (cost_[t] - countDual - fill.value < -kReducedCostTolerance * std::max(1.0, cost_[t])) {
                addPattern({t, fill.copies});
                added = true;
            }
        }
        if (!added) {
            solution.converged = true;
            solution.bound = std::max(solution.bound, simplex.objectiveValue());
            break;
        }
        // With one unlimited stock type of cost c, every plan of value v
        // uses v / c bars and the knapsack shows no bar covers more than
        // bestKnapsack of the duals' worth.
        if (model_.capacity.size() == 1 && countRow_[0] < 0 && bestKnapsack > 0)
            solution.bound = std::max(solution.bound, simplex.objectiveValue() * cost_[0] / bestKnapsack);
        if (roundUp && solution.bound > 0 && roundUp(solution.bound) >= roundUp(simplex.objectiveValue()))
            break;
        if (std::chrono::steady_clock::now() > deadline)
            break;
    }
    solution.value = simplex.objectiveValue();
    const double* x = simplex.primalColumnSolution();
    solution.feasible = true;
    for (int a = 0; a < lp_->artificials; ++a)
        solution.feasible = solution.feasible && x[a] < 1e-9;
    for (std::size_t p = 0; p < patterns_.size(); ++p) {
        const double value = x[static_cast<std::size_t>(lp_->artificials) + p];
        if (value > 1e-9)
            solution.patterns.push_back({p, value});
    }
    return solution;
}

std::vector<KnapsackItem> PatternLp::knapsackItems(const double* values,
                                                   const std::vector<long long>& maxCopies) const
{
    std::vector<KnapsackItem> items;
    for (std::size_t i = 0; i < model_.items.size(); ++i)
        items.push_back({model_.items[i].size, maxCopies[i], values[i]});
    return items;
}

void PatternLp::addPatternsThroughEveryLength()
{
    // Every length at a least positive worth, so that a pattern is filled.
    std::vector<double> values(lp_->simplex.dualRowSolution(), lp_->simplex.dualRowSolution() + model_.items.size());
    std::vector<long long> demands;
    for (double& value : values)
        value = std::max(value, 1e-9);
    for (const ItemType& item : model_.items)
        demands.push_back(item.demand);
    std::vector<KnapsackItem> items = knapsackItems(values.data(), demands);
    for (std::size_t t = 0; t < model_.capacity.size(); ++t)
        for (std::size_t forced = 0; forced < items.size(); ++forced) {
            if (items[forced].size > model_.capacity[t] || items[forced].maxCopies == 0)
                continue;
            --items[forced].maxCopies;
            KnapsackFill fill = ::bestKnapsack(items, model_.capacity[t] - items[forced].size);
            ++items[forced].maxCopies;
            fill.copies.resize(items.size(), 0);
            ++fill.copies[forced];
            addPattern({t, fill.copies});
        }
}
