#include "BestMethod.h"

#include "BarRule.h"
#include "FirstFitDecreasing.h"
#include "IntegerModel.h"
#include "LowerBounds.h"
#include "PatternLp.h"
#include "PieceAttribution.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <numeric>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMaxDives = 200;

std::vector<double> costsOf(const CuttingProblem& problem)
{
    const std::string objective = objectiveOf(problem);
    std::vector<double> costs;
    for (const StockType& type : problem.stock)
        costs.push_back(objective == "bars" ? 1.0 : objective == "material" ? type.length : type.cost);
    return costs;
}

// The smallest objective a plan can have at or above an LP value: plans
// cost sums of the bars' costs, so multiples of their greatest common
// divisor (1 for bars; cents for costs in cents). The value itself when the
// costs share no such unit.
double roundedUp(double value, const std::vector<double>& costs)
{
    const double slack = 1e-6 * std::max(1.0, std::fabs(value));
    for (double scale = 1; scale <= 1e4; scale *= 10) {
        long long unit = 0;
        bool whole = true;
        for (double cost : costs) {
            const double scaled = cost * scale;
            whole = whole && std::fabs(scaled - std::round(scaled)) < 1e-9 * std::max(1.0, scaled) && scaled < 1e15;
            if (whole)
                unit = std::gcd(unit, static_cast<long long>(std::llround(scaled)));
        }
        if (whole && unit > 0) {
            const double step = static_cast<double>(unit) / scale;
            return std::ceil(value / step - slack) * step;
        }
    }
    return value - slack;
}

// The first demand of each item type's length: plans name pieces by it,
// and attribution hands them out over all demands of that length later.
std::vector<std::uint32_t> demandOfItems(const CuttingProblem& problem, const IntegerModel& model)
{
    std::map<double, std::uint32_t> first;
    for (std::uint32_t d = 0; d < problem.demands.size(); ++d)
        first.emplace(problem.demands[d].length, d);
    std::vector<std::uint32_t> demands;
    for (const ItemType& item : model.items)
        demands.push_back(first.at(item.length));
    return demands;
}

Bar barOf(const Pattern& pattern, const std::vector<std::uint32_t>& demandOfItem)
{
    Bar bar{pattern.stockType, {}};
    for (std::size_t i = 0; i < pattern.copies.size(); ++i)  // items are longest first
        bar.cuts.insert(bar.cuts.end(), static_cast<std::size_t>(pattern.copies[i]), demandOfItem[i]);
    return bar;
}

// A plan's bar as a pattern of the model, when the model's capacity holds it.
bool patternOf(const Bar& bar, const CuttingProblem& problem, const IntegerModel& model, Pattern& pattern)
{
    std::map<double, std::size_t> itemOfLength;
    for (std::size_t i = 0; i < model.items.size(); ++i)
        itemOfLength[model.items[i].length] = i;
    pattern = {bar.stockType, std::vector<long long>(model.items.size(), 0)};
    long long used = 0;
    for (std::uint32_t d : bar.cuts) {
        const std::size_t i = itemOfLength.at(problem.demands[d].length);
        ++pattern.copies[i];
        used += model.items[i].size;
    }
    return used <= model.capacity[bar.stockType];
}

// Makes every bar hold by the bar rule in double: a bar that rounding
// rejects gives up its shortest pieces, which go first fit into the bars
// that hold them or into new bars of the longest type on hand. False when
// the stock on hand runs out.
bool repairInDouble(const CuttingProblem& problem, CuttingPlan& plan, std::vector<long long> onHand)
{
    std::vector<std::uint32_t> loose;
    for (Bar& bar : plan.bars) {
        std::sort(bar.cuts.begin(), bar.cuts.end(), [&](std::uint32_t a, std::uint32_t b) {
            return problem.demands[a].length > problem.demands[b].length;
        });
        while (!bar.cuts.empty() && !holds(problem, problem.stock[bar.stockType].length, bar.cuts)) {
            loose.push_back(bar.cuts.back());
            bar.cuts.pop_back();
        }
    }
    plan.bars.erase(std::remove_if(plan.bars.begin(), plan.bars.end(), [](const Bar& b) { return b.cuts.empty(); }),
                    plan.bars.end());
    for (const Bar& bar : plan.bars)
        if (onHand[bar.stockType] >= 0)
            --onHand[bar.stockType];
    std::sort(loose.begin(), loose.end(),
              [&](std::uint32_t a, std::uint32_t b) { return problem.demands[a].length > problem.demands[b].length; });
    for (std::uint32_t piece : loose) {
        bool placed = false;
        for (Bar& bar : plan.bars) {
            bar.cuts.push_back(piece);
            if ((placed = holds(problem, problem.stock[bar.stockType].length, bar.cuts)))
                break;
            bar.cuts.pop_back();
        }
        if (placed)
            continue;
        std::size_t longest = problem.stock.size();
        for (std::size_t t = 0; t < problem.stock.size(); ++t)
            if (onHand[t] != 0 && (longest == problem.stock.size() || problem.stock[t].length > problem.stock[longest].length))
                longest = t;
        if (longest == problem.stock.size())
            return false;
        plan.bars.push_back({longest, {piece}});
        if (onHand[longest] > 0)
            --onHand[longest];
    }
    return true;
}

std::vector<long long> countsOf(const CuttingProblem& problem)
{
    std::vector<long long> counts;
    for (const StockType& type : problem.stock)
        counts.push_back(type.count ? *type.count : -1);
    return counts;
}

struct Search {
    const CuttingProblem& problem;
    const IntegerModel& model;
    const std::vector<double>& costs;
    const std::vector<std::uint32_t>& demandOfItem;
    PatternLp& lp;
    Clock::time_point deadline;
    double bestValue;

    // What first fit decreasing makes of the residual demand and stock.
    std::vector<Bar> finishFirstFit(const std::vector<long long>& residual, const std::vector<long long>& counts)
    {
        CuttingProblem rest = problem;
        rest.demands.clear();
        for (std::size_t i = 0; i < residual.size(); ++i)
            if (residual[i] > 0)
                rest.demands.push_back({"", model.items[i].length, residual[i], 0});
        for (std::size_t t = 0; t < counts.size(); ++t)
            if (counts[t] >= 0)
                rest.stock[t].count = counts[t];
        const CuttingResult result = firstFitDecreasing(rest);
        std::vector<Bar> bars;
        if (!result.leftOver.empty())
            return bars;
        std::map<double, std::uint32_t> demandOfLength;
        for (std::size_t i = 0; i < model.items.size(); ++i)
            demandOfLength[model.items[i].length] = demandOfItem[i];
        for (Bar bar : result.plan.bars) {
            for (std::uint32_t& cut : bar.cuts)
                cut = demandOfLength.at(rest.demands[cut].length);
            bars.push_back(bar);
        }
        return bars;
    }

    // One dive; an empty plan when it cannot beat the best or fails.
    std::vector<Bar> dive(int variation)
    {
        std::mt19937_64 random(static_cast<std::uint64_t>(variation) * 7919 + 1);
        std::vector<long long> residual, counts = countsOf(problem);
        for (const ItemType& item : model.items)
            residual.push_back(item.demand);
        std::vector<Bar> bars;
        double fixedValue = 0;
        const auto restore = [&] {
            for (std::size_t i = 0; i < model.items.size(); ++i)
                lp.setDemand(i, model.items[i].demand);
            const std::vector<long long> original = countsOf(problem);
            for (std::size_t t = 0; t < original.size(); ++t)
                lp.setCount(t, original[t]);
        };
        const auto fix = [&](const Pattern& pattern) {
            Pattern trimmed = pattern;
            bool any = false;
            for (std::size_t i = 0; i < trimmed.copies.size(); ++i) {
                trimmed.copies[i] = std::min(trimmed.copies[i], residual[i]);
                residual[i] -= trimmed.copies[i];
                any = any || trimmed.copies[i] > 0;
            }
            if (!any)
                return false;
            bars.push_back(barOf(trimmed, demandOfItem));
            fixedValue += costs[pattern.stockType];
            if (counts[pattern.stockType] > 0)
                --counts[pattern.stockType];
            lp.setCount(pattern.stockType, counts[pattern.stockType]);
            return true;
        };

        while (std::any_of(residual.begin(), residual.end(), [](long long r) { return r > 0; })) {
            for (std::size_t i = 0; i < residual.size(); ++i)
                lp.setDemand(i, residual[i]);
            if (Clock::now() > deadline) {
                const std::vector<Bar> rest = finishFirstFit(residual, counts);
                if (rest.empty())
                    bars.clear();
                bars.insert(bars.end(), rest.begin(), rest.end());
                break;
            }
            const PatternLp::Solution solution = lp.solve(deadline);
            if (!solution.feasible || solution.patterns.empty() ||
                (solution.converged && fixedValue + roundedUp(solution.value, costs) >= bestValue - 1e-9)) {
                bars.clear();
                break;
            }
            // The pattern the LP uses nearest a whole number of times from
            // below, rounded up (over-production is trimmed); in later dives
            // one of the three nearest, by chance.
            std::vector<std::pair<std::size_t, double>> used = solution.patterns;
            const auto shortfall = [](double x) { return std::ceil(x - 1e-6) - x; };
            std::sort(used.begin(), used.end(), [&](const auto& a, const auto& b) {
                const double fa = shortfall(a.second), fb = shortfall(b.second);
                return fa != fb ? fa < fb : a.second != b.second ? a.second > b.second : a.first < b.first;
            });
            // Patterns used a whole number of times are taken as they are:
            // the LP's answer for the rest stays the same.
            bool progress = false;
            std::size_t whole = 0;
            while (whole < used.size() && shortfall(used[whole].second) < 1e-6) {
                const long long copies = std::llround(used[whole].second);
                for (long long k = 0; k < copies; ++k)
                    progress = fix(lp.patterns()[used[whole].first]) || progress;
                ++whole;
            }
            if (whole < used.size()) {
                std::size_t pick = whole;
                if (variation > 0)
                    pick += std::uniform_int_distribution<std::size_t>(0, std::min<std::size_t>(3, used.size() - whole) - 1)(random);
                const long long copies = static_cast<long long>(std::ceil(used[pick].second - 1e-6));
                for (long long k = 0; k < copies; ++k)
                    progress = fix(lp.patterns()[used[pick].first]) || progress;
            }
            if (!progress) {
                bars.clear();
                break;
            }
        }
        restore();
        return bars;
    }
};

}  // namespace

std::string objectiveOf(const CuttingProblem& problem)
{
    if (problem.stock.size() == 1)
        return "bars";
    const bool lengthCosts = std::all_of(problem.stock.begin(), problem.stock.end(),
                                         [](const StockType& type) { return type.cost == type.length; });
    return lengthCosts ? "material" : "cost";
}

double objectiveValue(const CuttingProblem& problem, const CuttingPlan& plan)
{
    const std::vector<double> costs = costsOf(problem);
    double value = 0;
    for (const Bar& bar : plan.bars)
        value += costs[bar.stockType];
    return value;
}

SolvedPlan solveFirstFit(const CuttingProblem& problem)
{
    SolvedPlan solved;
    solved.objective = objectiveOf(problem);
    solved.result = firstFitDecreasing(problem);
    solved.value = objectiveValue(problem, solved.result.plan);
    return solved;
}

SolvedPlan solveBest(const CuttingProblem& problem, const SolveLimits& limits)
{
    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline = start + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(std::max(0.0, limits.seconds)));
    const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };

    SolvedPlan solved = solveFirstFit(problem);
    if (!solved.result.leftOver.empty())
        return solved;  // the stock on hand may not hold every piece; first fit says which
    const std::vector<double> costs = costsOf(problem);
    solved.bounded = true;

    const IntegerModel model = integerModel(problem);
    const auto report = [&] {
        solved.stats.seconds = elapsed();
        solved.optimal = solved.value <= solved.lowerBound + 1e-9 * std::max(1.0, solved.value);
        if (limits.progress)
            limits.progress({solved.stats.seconds, solved.value, solved.lowerBound});
    };
    if (problem.stock.size() == 1)
        solved.lowerBound = static_cast<double>(martelloTothL2(model, model.boundCapacity[0]));
    report();
    if (solved.optimal)
        return solved;

    // The relaxation, seeded with first fit's bars.
    PatternLp lp(model, costs, model.capacity, countsOf(problem), false);
    const std::vector<std::uint32_t> demandOfItem = demandOfItems(problem, model);
    for (const Bar& bar : solved.result.plan.bars) {
        Pattern pattern;
        if (patternOf(bar, problem, model, pattern))
            lp.addPattern(pattern);
    }
    const PatternLp::Solution root = lp.solve(deadline);
    solved.stats.lpValue = root.value;
    if (root.converged && root.feasible && model.exact)
        solved.lowerBound = std::max(solved.lowerBound, roundedUp(root.value, costs));
    report();

    Search search{problem, model, costs, demandOfItem, lp, deadline, solved.value};
    for (int variation = 0; !solved.optimal && variation < kMaxDives && Clock::now() < deadline; ++variation) {
        ++solved.stats.dives;
        std::vector<Bar> bars = search.dive(variation);
        if (bars.empty())
            continue;
        CuttingPlan plan{std::move(bars)};
        if (!repairInDouble(problem, plan, countsOf(problem)))
            continue;
        const double value = objectiveValue(problem, plan);
        if (value < solved.value - 1e-9) {
            solved.result.plan = std::move(plan);
            solved.value = value;
            search.bestValue = value;
        }
        report();
    }
    solved.stats.lpSolves = lp.iterations();
    solved.stats.patterns = lp.patterns().size();
    // Plans name each piece by the first demand of its length until here.
    attributeInPlanOrder(problem, solved.result.plan);
    report();
    return solved;
}
