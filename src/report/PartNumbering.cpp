#include "PartNumbering.h"

#include "PlanOrder.h"

PartNumbering numberParts(const CutList& cutList, const std::string& dimension)
{
    PartNumbering numbering;
    for (const Part& part : cutList) {
        if (part.dimension != dimension)
            continue;
        numbering.partsByLength[part.length].push_back(part);
        const auto [entry, isNew] =
            numbering.partIdByNumber.try_emplace(part.partNumber, static_cast<int>(numbering.uniqueParts.size()) + 1);
        if (isNew)
            numbering.uniqueParts.push_back(part);
    }
    return numbering;
}

const Part* attributePiece(const std::vector<Part>& partsOfLength, std::size_t earlierPieces)
{
    if (partsOfLength.size() == 1)
        return &partsOfLength.front();
    const std::size_t part = PlanOrderWalk().partOf(static_cast<long long>(earlierPieces), partsOfLength.size(),
                                                    [&](std::size_t p) { return partsOfLength[p].quantity; });
    return part < partsOfLength.size() ? &partsOfLength[part] : nullptr;
}

PieceParts attributePieces(const std::vector<StockCuts>& stocks, const PartNumbering& numbering)
{
    // Every cut is an exact copy of a part's length, so equal lengths are
    // counted exactly: a tolerance would count pieces of other parts.
    std::unordered_map<double, std::size_t> piecesSoFar;
    PieceParts pieceParts;
    pieceParts.reserve(stocks.size());
    for (const StockCuts& stock : stocks) {
        std::vector<const Part*>& parts = pieceParts.emplace_back();
        parts.reserve(stock.size());
        for (double cut : stock) {
            const auto length = numbering.partsByLength.find(cut);
            std::size_t& earlier = piecesSoFar[cut];
            parts.push_back(length == numbering.partsByLength.end() ? nullptr
                                                                    : attributePiece(length->second, earlier));
            ++earlier;
        }
    }
    return pieceParts;
}

int pieceId(const PartNumbering& numbering, const Part* part)
{
    return part == nullptr ? 1 : numbering.partIdByNumber.at(part->partNumber);
}

StocksByPartNumber stocksByPartNumber(const PieceParts& pieceParts)
{
    StocksByPartNumber stocks;
    for (std::size_t i = 0; i < pieceParts.size(); ++i)
        for (const Part* part : pieceParts[i])
            if (part != nullptr && !part->partNumber.empty())
                stocks[part->partNumber].push_back(static_cast<int>(i + 1));
    return stocks;
}
