#include "PlannedCuts.h"

#include <charconv>
#include <cmath>

PlanFigures figuresOf(const PlannedDimension& dimension)
{
    PlanFigures figures;
    figures.bars = dimension.plan().bars.size();
    for (const Bar& bar : dimension.plan().bars) {
        figures.bought += dimension.problem.stock[bar.stockType].length;
        figures.cost += dimension.problem.stock[bar.stockType].cost;
    }
    for (const Demand& demand : dimension.problem.demands)
        figures.piecesLength += demand.length * static_cast<double>(demand.quantity);
    return figures;
}

std::string numberText(double value)
{
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string optimalityText(const PlannedDimension& dimension)
{
    if (!dimension.solved.bounded)
        return {};
    const std::string& objective = dimension.solved.objective;
    if (dimension.solved.optimal)
        return objective == "bars"       ? "optimal: no plan uses fewer bars"
               : objective == "material" ? "optimal: no plan buys less material"
                                         : "optimal: no plan costs less";
    const double gap = dimension.solved.value - dimension.solved.lowerBound;
    if (objective == "bars") {
        const long long bars = std::llround(gap);
        return "not proven optimal: a plan may exist with up to " + std::to_string(bars) +
               (bars == 1 ? " bar" : " bars") + " fewer";
    }
    const std::string amount = numberText(std::round(gap * 1000) / 1000);
    return objective == "material"
               ? "not proven optimal: a plan may exist with up to " + amount + "\" less material"
               : "not proven optimal: a plan may exist costing up to " + amount + " less";
}
