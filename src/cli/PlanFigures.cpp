#include "PlannedCuts.h"

#include <charconv>
#include <cmath>

PlanFigures figuresOf(const PlannedDimension& dimension)
{
    const CuttingProblem& problem = dimension.problem;
    std::vector<long long> barsOfType(problem.stock.size(), 0);
    for (const Bar& bar : dimension.plan().bars)
        ++barsOfType[bar.stockType];
    FractionSum bought, cost, piecesLength;
    for (std::size_t t = 0; t < problem.stock.size(); ++t) {
        bought.add(problem.stock[t].length, barsOfType[t]);
        cost.add(problem.stock[t].cost, barsOfType[t]);
    }
    for (const Demand& demand : problem.demands)
        piecesLength.add(demand.length, demand.quantity);
    PlanFigures figures{dimension.plan().bars.size(), bought, cost, piecesLength};
    return figures;
}

double PlanFigures::wastePercent() const
{
    const double boughtLength = bought.nearestDouble();
    return boughtLength > 0 ? 100 * (boughtLength - piecesLength.nearestDouble()) / boughtLength : 0;
}

std::string numberText(double value)
{
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string numberText(Rational value) { return numberText(value.nearestDouble()); }

std::string optimalityText(const PlannedDimension& dimension, const LengthFormat& format)
{
    const SolvedPlan& solved = dimension.solved;
    if (!solved.lowerBound && !dimension.stopped)
        return {};
    const Objective objective = solved.costs.objective;
    if (solved.optimal())
        return objective == Objective::bars       ? "optimal: no plan uses fewer bars"
               : objective == Objective::material ? "optimal: no plan buys less material"
                                                  : "optimal: no plan costs less";
    const std::string notProven =
        dimension.stopped ? "stopped before the end: not proven optimal" : "not proven optimal";
    if (!solved.lowerBound)
        return notProven;
    const std::string mayExist = notProven + (dimension.stopped ? "; " : ": ") + "a plan may exist ";
    const double gap = solved.costs.inObjective(solved.value - *solved.lowerBound);
    if (objective == Objective::bars) {
        const long long bars = std::llround(gap);
        return mayExist + "with up to " + std::to_string(bars) + (bars == 1 ? " bar" : " bars") + " fewer";
    }
    const std::string amount = numberText(std::round(gap * 1000) / 1000);
    const std::string unit = format.unit == LengthUnit::in ? "\"" : std::string(" ") + unitName(format.unit);
    return objective == Objective::material ? mayExist + "with up to " + amount + unit + " less material"
                                            : mayExist + "costing up to " + amount + " less";
}
