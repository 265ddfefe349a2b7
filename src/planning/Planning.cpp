#include "Planning.h"

#include "optimizeCuts.h"

#include <algorithm>

PartsByDimension groupByDimension(const CutList& cutList, StockLengthTable& stockLengths)
{
    PartsByDimension partsByDimension;
    for (const Part& part : cutList) {
        partsByDimension[part.dimension].push_back(part);
        stockLengths.try_emplace(part.dimension, kDefaultStockLength);
    }
    return partsByDimension;
}

CutPlan buildCutPlan(const PartsByDimension& partsByDimension, const StockLengthTable& stockLengths)
{
    CutPlan plan;
    for (const auto& [dimension, parts] : partsByDimension)
        optimizeCuts(parts, static_cast<double>(stockLengths.at(dimension)), plan[dimension]);
    return plan;
}

long long countPieces(const CutList& cutList)
{
    long long pieces = 0;
    for (const Part& part : cutList)
        pieces += std::max(part.quantity, 0);
    return pieces;
}
