#include "cutting/core/Objective.h"

#include <algorithm>
#include <numeric>

const char* objectiveName(Objective objective)
{
    switch (objective) {
    case Objective::bars: return "bars";
    case Objective::material: return "material";
    case Objective::cost: break;
    }
    return "cost";
}

namespace {

// How far the rack's scale passes the most a plan cuts from the rack: a
// bound that buys more than a step in this many above a whole one lifts to
// the next. The LP sees these values in double, so no further.
constexpr Int128 kRackScaleMargin = 1024;
// The most a bar may be worth, in steps, for the LP to see values and rack
// lengths apart in double: CLP refuses costs past 1e25 / 1e4 (its
// artificials' penalty), and rounds away rack units well before.
constexpr Int128 kMostLpSteps = Int128{1} << 40;

// With a rack: the bought types' values in steps times the scale, the
// rack's lengths in rack units (Objective.h).
bool addRack(const CuttingProblem& problem, Int128 most, Costs& costs)
{
    std::vector<Rational> lengths;
    for (const StockType& type : problem.stock)
        if (fromRack(type))
            lengths.push_back(type.length);
    const std::optional<Int128> perLength = commonUnit(lengths, most);
    if (!perLength)
        return false;
    costs.rackPerLength = *perLength;
    costs.boughtStep = costs.step;
    Int128 rackStep = 0, rackMost = 0;
    std::vector<Int128> rackUnits(problem.stock.size(), 0);
    for (std::size_t t = 0; t < problem.stock.size(); ++t)
        if (fromRack(problem.stock[t])) {
            const std::optional<Int128> units = inUnits(problem.stock[t].length, *perLength);
            const Int128 bars = std::min(*problem.stock[t].count, std::max(totalPieces(problem), 1LL));
            const std::optional<Int128> all = units ? checkedProduct(*units, bars) : std::nullopt;
            if (!all || *all >= most || (rackMost += *all) >= most)
                return false;
            rackUnits[t] = *units;
            rackStep = greatestCommonDivisor(rackStep, *units);
        }
    // A multiple of every rack length's step, so of the costs' step too.
    const std::optional<Int128> scale = checkedProduct(rackMost + rackStep, kRackScaleMargin);
    if (!scale || *scale >= most)
        return false;
    costs.rackScale = *scale;
    costs.rackMost = rackMost;
    costs.step = 0;
    for (std::size_t t = 0; t < problem.stock.size(); ++t) {
        Int128& value = costs.ofType[t];
        if (fromRack(problem.stock[t]))
            value = rackUnits[t];
        else if (const std::optional<Int128> scaled =
                     checkedProduct(costs.boughtStep > 0 ? value / costs.boughtStep : 0, *scale))
            value = *scaled;
        else
            return false;
        if (value >= most)
            return false;
        costs.step = greatestCommonDivisor(costs.step, value);
    }
    for (const Int128 value : costs.ofType)
        if (value / costs.step >= kMostLpSteps)
            return false;
    return true;
}

}  // namespace

double Costs::lpInObjective(double steps) const
{
    const double units = steps * static_cast<double>(step);
    if (!rackFirst())
        return units / static_cast<double>(perUnit);
    return units / static_cast<double>(rackScale) * static_cast<double>(boughtStep) / static_cast<double>(perUnit);
}

std::optional<Costs> costsOf(const CuttingProblem& problem)
{
    Costs costs;
    // What is bought decides the objective; bars from the rack are free.
    std::vector<const StockType*> bought;
    for (const StockType& type : problem.stock)
        if (!fromRack(type))
            bought.push_back(&type);
    const bool rack = bought.size() < problem.stock.size();
    const bool lengthCosts =
        std::all_of(bought.begin(), bought.end(), [](const StockType* type) { return type->cost == type->length; });
    costs.objective = bought.size() == 1 || (rack && bought.empty()) ? Objective::bars
                      : lengthCosts                                  ? Objective::material
                                                                     : Objective::cost;
    std::vector<Rational> ofType;
    for (const StockType& type : problem.stock)
        ofType.push_back(fromRack(type)                           ? Rational(0)
                         : costs.objective == Objective::bars     ? Rational(1)
                         : costs.objective == Objective::material ? type.length
                                                                  : type.cost);

    // Every plan has at most one bar per piece.
    const Int128 most = (Int128{1} << 120) / std::max(totalPieces(problem), 1LL);
    const std::optional<Int128> unit = commonUnit(ofType, most);
    if (!unit)
        return std::nullopt;
    costs.perUnit = *unit;
    costs.step = 0;
    for (const Rational& cost : ofType) {
        const std::optional<Int128> units = inUnits(cost, costs.perUnit);
        if (!units || *units >= most)
            return std::nullopt;
        costs.ofType.push_back(*units);
        costs.step = greatestCommonDivisor(costs.step, *units);
    }
    if (rack) {
        for (const StockType& type : problem.stock)
            costs.fromRack.push_back(fromRack(type));
        // Where the rack's lengths are too fine for that (CAD decimals),
        // its bars are free alone, with no order among them.
        Costs withRack = costs;
        if (addRack(problem, most, withRack))
            costs = withRack;
    }
    return costs;
}

Int128 planValue(const Costs& costs, const CuttingPlan& plan)
{
    Int128 value = 0;
    for (const Bar& bar : plan.bars)
        value += costs.ofType[bar.stockType];
    return value;
}

Int128 roundedUpToPlanValue(const Costs& costs, Int128 num, Int128 den)
{
    if (num <= 0 || costs.step == 0)
        return 0;
    const Int128 value = ceilingQuotient(ceilingQuotient(num, den), costs.step) * costs.step;
    // The scale is a multiple of the step.
    if (costs.rackFirst() && value % costs.rackScale > costs.rackMost)
        return (value / costs.rackScale + 1) * costs.rackScale;
    return value;
}

std::vector<long long> countsOf(const CuttingProblem& problem)
{
    std::vector<long long> counts;
    for (const StockType& type : problem.stock)
        counts.push_back(type.count ? *type.count : -1);
    return counts;
}
