#include "Objective.h"

#include <algorithm>
#include <cmath>
#include <numeric>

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

std::vector<double> costsOf(const CuttingProblem& problem)
{
    const std::string objective = objectiveOf(problem);
    std::vector<double> costs;
    for (const StockType& type : problem.stock)
        costs.push_back(objective == "bars" ? 1.0 : objective == "material" ? type.length : type.cost);
    return costs;
}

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

double roundedUp(double value, const std::vector<double>& costs)
{
    const double slack = 1e-6 * std::max(1.0, std::fabs(value));
    const double step = costUnit(costs);
    return step > 0 ? std::ceil(value / step - slack) * step : value - slack;
}

std::vector<long long> countsOf(const CuttingProblem& problem)
{
    std::vector<long long> counts;
    for (const StockType& type : problem.stock)
        counts.push_back(type.count ? *type.count : -1);
    return counts;
}

