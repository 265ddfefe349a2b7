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

std::optional<Costs> costsOf(const CuttingProblem& problem)
{
    Costs costs;
    const bool lengthCosts = std::all_of(problem.stock.begin(), problem.stock.end(),
                                         [](const StockType& type) { return type.cost == type.length; });
    costs.objective = problem.stock.size() == 1 ? Objective::bars : lengthCosts ? Objective::material : Objective::cost;
    std::vector<Rational> ofType;
    for (const StockType& type : problem.stock)
        ofType.push_back(costs.objective == Objective::bars ? Rational(1) : type.cost);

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
    return ceilingQuotient(ceilingQuotient(num, den), costs.step) * costs.step;
}

std::vector<long long> countsOf(const CuttingProblem& problem)
{
    std::vector<long long> counts;
    for (const StockType& type : problem.stock)
        counts.push_back(type.count ? *type.count : -1);
    return counts;
}
