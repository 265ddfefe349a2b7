#include "PlannedCuts.h"

#include <charconv>

PlanFigures figuresOf(const PlannedDimension& dimension)
{
    PlanFigures figures;
    figures.bars = dimension.plan.bars.size();
    for (const Bar& bar : dimension.plan.bars) {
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
