#include "BestMethod.h"

#include "BarRule.h"
#include "FirstFitDecreasing.h"
#include "IntegerModel.h"
#include "LowerBounds.h"
#include "PatternLp.h"
#include "PieceAttribution.h"
#include "RestrictedMaster.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <numeric>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMaxDiscrepancies = 40;

std::vector<double> costsOf(const CuttingProblem& problem)
{
    const std::string objective = objectiveOf(problem);
    std::vector<double> costs;
    for (const StockType& type : problem.stock)
        costs.push_back(objective == "bars" ? 1.0 : objective == "material" ? type.length : type.cost);
    return costs;
}

// The step between the objectives plans can have: plans cost sums of the
// bars' costs, so multiples of their greatest common divisor (1 for bars;
// a cent for costs in cents). 0 when the costs share no such unit.
double costUnit(const std::vector<double>& costs)
{
    for (double scale = 1; scale <= 1e4; scale *= 10) {
        long long unit = 0;
        bool whole = true;
        for (double cost : costs) {
            const double scaled = cost * scale;
            whole = whole && std::fabs(scaled - std::round(scaled)) < 1e-9 * std::max(1.0, scaled) && scaled < 1e15;
            if (whole)
                unit = std::gcd(unit, static_cast<long long>(std::llround(scaled)));
        }
        if (whole && unit > 0)
            return static_cast<double>(unit) / scale;
    }
    return 0;
}

// The smallest objective a plan can have at or above an LP value.
double roundedUp(double value, const std::vector<double>& costs)
{
    const double slack = 1e-6 * std::max(1.0, std::fabs(value));
    const double step = costUnit(costs);
    return step > 0 ? std::ceil(value / step - slack) * step : value - slack;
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

    // Where a dive stands: what is left to cut, the bars on hand, and the
    // bars fixed so far with their value.
    struct Node {
        std::vector<long long> residual, counts;
        std::vector<Bar> bars;
        double value = 0;
    };

    Node root() const
    {
        Node node{{}, countsOf(problem), {}, 0};
        for (const ItemType& item : model.items)
            node.residual.push_back(item.demand);
        return node;
    }

    // Cuts one copy of `pattern`, less what is no longer needed; false when
    // nothing of it is.
    bool fix(Node& node, const Pattern& pattern) const
    {
        Pattern trimmed = pattern;
        bool any = false;
        for (std::size_t i = 0; i < trimmed.copies.size(); ++i) {
            trimmed.copies[i] = std::min(trimmed.copies[i], node.residual[i]);
            node.residual[i] -= trimmed.copies[i];
            any = any || trimmed.copies[i] > 0;
        }
        if (!any)
            return false;
        node.bars.push_back(barOf(trimmed, demandOfItem));
        node.value += costs[pattern.stockType];
        if (node.counts[pattern.stockType] > 0)
            --node.counts[pattern.stockType];
        return true;
    }

    void offer(std::vector<Bar> bars)
    {
        CuttingPlan plan{std::move(bars)};
        if (!repairInDouble(problem, plan, countsOf(problem)))
            return;
        const double value = objectiveValue(problem, plan);
        if (value < bestValue - 1e-9) {
            bestValue = value;
            best = std::move(plan);
        }
    }

    bool done() const { return bestValue <= lowerBound + 1e-9 * std::max(1.0, bestValue) || Clock::now() > deadline; }

    // Diving with limited discrepancy: at every node the LP for what is
    // left is solved; patterns it uses a whole number of times are cut as
    // they are (its answer for the rest stays the same), and of the others
    // the one nearest a whole number from below is rounded up. Up to
    // `discrepancies` times along the way the second or third nearest is
    // taken instead. A node whose LP shows it cannot beat the best plan is
    // left.
    void dive(Node node, int discrepancies)
    {
        for (;;) {
            if (done())
                return;
            if (std::none_of(node.residual.begin(), node.residual.end(), [](long long r) { return r > 0; })) {
                offer(std::move(node.bars));
                return;
            }
            for (std::size_t i = 0; i < node.residual.size(); ++i)
                lp.setDemand(i, node.residual[i]);
            for (std::size_t t = 0; t < node.counts.size(); ++t)
                lp.setCount(t, node.counts[t]);
            const PatternLp::Solution solution = lp.solve(deadline, [&](double v) { return roundedUp(v, costs); });
            ++nodes;
            if (Clock::now() > deadline) {
                // Out of time mid-dive: first fit finishes it.
                std::vector<Bar> rest = finishFirstFit(node.residual, node.counts);
                if (!rest.empty()) {
                    node.bars.insert(node.bars.end(), rest.begin(), rest.end());
                    offer(std::move(node.bars));
                }
                return;
            }
            if (!solution.feasible || solution.patterns.empty() ||
                (solution.bound > 0 && node.value + roundedUp(solution.bound, costs) >= bestValue - 1e-9))
                return;

            std::vector<std::pair<std::size_t, double>> used = solution.patterns;
            const auto shortfall = [](double x) { return std::ceil(x - 1e-6) - x; };
            std::sort(used.begin(), used.end(), [&](const auto& a, const auto& b) {
                const double fa = shortfall(a.second), fb = shortfall(b.second);
                return fa != fb ? fa < fb : a.second != b.second ? a.second > b.second : a.first < b.first;
            });
            bool progress = false;
            std::size_t whole = 0;
            for (; whole < used.size() && shortfall(used[whole].second) < 1e-6; ++whole)
                for (long long k = std::llround(used[whole].second); k > 0; --k)
                    progress = fix(node, lp.patterns()[used[whole].first]) || progress;
            if (whole == used.size()) {
                if (!progress)
                    return;
                continue;
            }
            // Patterns used more than once are cut their whole number of
            // times first, which wastes nothing the LP did not.
            for (std::size_t k = whole; k < used.size(); ++k)
                for (long long copies = static_cast<long long>(std::floor(used[k].second)); copies > 0; --copies)
                    progress = fix(node, lp.patterns()[used[k].first]) || progress;
            if (progress)
                continue;
            const std::size_t choices = std::min<std::size_t>(3, used.size() - whole);
            for (std::size_t c = 1; c < choices && c <= static_cast<std::size_t>(discrepancies); ++c) {
                Node other = node;
                if (roundUp(other, used[whole + c]))
                    dive(std::move(other), discrepancies - 1);
                if (done())
                    return;
            }
            if (!roundUp(node, used[whole]))
                return;
        }
    }

    bool roundUp(Node& node, const std::pair<std::size_t, double>& used) const
    {
        bool progress = false;
        for (long long k = static_cast<long long>(std::ceil(used.second - 1e-6)); k > 0; --k)
            progress = fix(node, lp.patterns()[used.first]) || progress;
        return progress;
    }

    // Price and branch over the patterns made so far.
    void combinePatterns(double seconds)
    {
        if (!poolEnriched) {
            lp.addPatternsThroughEveryLength();
            poolEnriched = true;
        }
        const double unit = costUnit(costs);
        const double cutoff = unit > 0 ? bestValue - unit / 2 : bestValue * (1 - 1e-9);
        const MasterPlan master =
            solveRestrictedMaster(model, lp.patterns(), costs, countsOf(problem), cutoff, unit, seconds);
        if (!master.found)
            return;
        Node node = root();
        for (const auto& [p, copies] : master.uses)
            for (long long k = 0; k < copies; ++k)
                fix(node, lp.patterns()[p]);
        offer(std::move(node.bars));
    }

    double secondsLeft() const { return std::chrono::duration<double>(deadline - Clock::now()).count(); }

    double lowerBound = 0;
    CuttingPlan best;
    long long nodes = 0;
    bool poolEnriched = false;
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
    const PatternLp::Solution root = lp.solve(deadline, [&](double v) { return roundedUp(v, costs); });
    solved.stats.lpValue = root.value;
    if (root.feasible && model.exact)
        solved.lowerBound = std::max(solved.lowerBound, roundedUp(root.bound, costs));
    report();

    Search search{problem, model, costs, demandOfItem, lp, deadline, solved.value, solved.lowerBound, {}, 0, false};
    // Dives with up to one discrepancy first, which usually suffice; then
    // price and branch takes turns with dives of more, with a quarter of
    // the time left and the patterns the dives have added.
    for (int discrepancies = 0; discrepancies <= kMaxDiscrepancies && !search.done(); ++discrepancies) {
        ++solved.stats.dives;
        search.dive(search.root(), discrepancies);
        if (discrepancies > 1 && !search.done())
            search.combinePatterns(search.secondsLeft() / 4);
        if (search.bestValue < solved.value) {
            solved.result.plan = search.best;
            solved.value = search.bestValue;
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
