#include "PlannedCuts.h"

#include "BarRule.h"

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

std::string planJson(const PlannedCuts& cuts)
{
    Json dimensions = Json::array();
    for (const PlannedDimension& dimension : cuts.dimensions) {
        const CuttingProblem& problem = dimension.problem;
        Json stock = Json::array();
        for (const StockType& type : problem.stock)
            stock.push_back({{"length", type.length},
                             {"count", type.count ? Json(*type.count) : Json(nullptr)},
                             {"cost", type.cost}});
        Json bars = Json::array();
        for (const Bar& bar : dimension.plan().bars) {
            Json barCuts = Json::array();
            for (std::uint32_t d : bar.cuts)
                barCuts.push_back({{"partNumber", problem.demands[d].partNumber},
                                   {"length", problem.demands[d].length},
                                   {"line", problem.demands[d].line}});
            const double stockLength = problem.stock[bar.stockType].length;
            const double used = problem.trim + usedLength(problem, bar.cuts);
            bars.push_back({{"stockLength", stockLength}, {"cuts", barCuts}, {"waste", stockLength - used}});
        }
        const PlanFigures figures = figuresOf(dimension);
        dimensions.push_back({{"dimension", problem.dimension},
                              {"stock", stock},
                              {"defaultStock", dimension.defaultStock},
                              {"bars", bars},
                              {"barCount", figures.bars},
                              {"objective", dimension.solved.objective},
                              {"value", dimension.solved.value},
                              {"lowerBound", dimension.solved.bounded ? Json(dimension.solved.lowerBound) : Json(nullptr)},
                              {"optimal", dimension.solved.optimal},
                              {"materialBought", figures.bought},
                              {"cost", figures.cost},
                              {"wastePercent", figures.wastePercent()}});
    }
    const Json plan = {{"method", cuts.method}, {"kerf", cuts.kerf}, {"trim", cuts.trim}, {"dimensions", dimensions}};
    return plan.dump(2) + "\n";
}
