#include "BuyList.h"

#include "CsvRows.h"
#include "QuotedText.h"
#include "SpreadsheetText.h"

#include <algorithm>
#include <functional>
#include <map>

std::vector<BuyLine> buyList(const PlannedCuts& cuts)
{
    std::vector<BuyLine> lines;
    for (const PlannedDimension& dimension : cuts.dimensions) {
        const CuttingProblem& problem = dimension.problem;
        const std::vector<long long> barsOfType = barsOfEachType(dimension);
        // Types of the same length and cost are one line of the order.
        using Key = std::pair<Rational, std::optional<Rational>>;
        const auto order = [](const Key& a, const Key& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        };
        std::map<Key, long long, decltype(order)> counts(order);
        for (std::size_t t = 0; t < problem.stock.size(); ++t)
            if (barsOfType[t] > 0 && !dimension.onHand[t])
                counts[{problem.stock[t].length, dimension.priced[t] ? std::optional<Rational>(problem.stock[t].cost)
                                                                     : std::nullopt}] += barsOfType[t];
        for (const auto& [key, count] : counts) {
            BuyLine& line = lines.emplace_back();
            line.dimension = problem.dimension;
            line.length = key.first;
            line.count = count;
            line.costEach = key.second;
            if (key.second)
                line.cost.add(*key.second, count);
        }
    }
    return lines;
}

BuyTotal buyTotal(const std::vector<BuyLine>& lines)
{
    BuyTotal total;
    for (const BuyLine& line : lines) {
        total.bars += line.count;
        if (line.costEach)
            total.cost.add(*line.costEach, line.count);
        else
            ++total.unpriced;
    }
    return total;
}

std::string amountText(const FractionSum& amount) { return numberText(amount.nearestDouble()); }

namespace {

std::string costEachText(const BuyLine& line) { return line.costEach ? numberText(*line.costEach) : std::string(); }

// Whether the plan cuts any bar: with none bought, all are the rack's.
bool cutsAnyBar(const PlannedCuts& cuts)
{
    return std::any_of(cuts.dimensions.begin(), cuts.dimensions.end(),
                       [](const PlannedDimension& dimension) { return !dimension.plan().bars.empty(); });
}

std::string costText(const BuyLine& line) { return line.costEach ? amountText(line.cost) : std::string(); }

}  // namespace

std::string buyCsv(const PlannedCuts& cuts)
{
    std::string csv = "dimension,length,count,cost_each,cost\n";
    for (const BuyLine& line : buyList(cuts))
        csv += csvField(spreadsheetSafe(line.dimension)) + "," +
               csvField(spreadsheetSafe(cuts.format.exactText(line.length))) + "," + std::to_string(line.count) + "," +
               costEachText(line) + "," + costText(line) + "\n";
    return csv;
}

std::string buySummary(const PlannedCuts& cuts)
{
    const std::vector<BuyLine> lines = buyList(cuts);
    if (lines.empty())
        return cutsAnyBar(cuts) ? "To buy: nothing; every bar is from the rack\n" : "To buy: nothing\n";
    std::string summary = "To buy:\n";
    for (const BuyLine& line : lines) {
        summary +=
            "  " + escaped(line.dimension) + ": " + std::to_string(line.count) + " x " + cuts.format.text(line.length);
        summary += line.costEach ? " at " + costEachText(line) + " = " + costText(line) : " (no cost given)";
        summary += "\n";
    }
    const BuyTotal total = buyTotal(lines);
    summary += "  Total: " + std::to_string(total.bars) + (total.bars == 1 ? " bar" : " bars");
    if (total.unpriced < lines.size())
        summary += ", cost " + amountText(total.cost) + (total.unpriced > 0 ? " (of the costs given)" : "");
    return summary + "\n";
}

ReportTable buyTable(const PlannedCuts& cuts)
{
    ReportTable table;
    table.title = "To buy";
    table.headers = {"Dimension", "Length", "Count", "Cost each", "Cost"};
    table.numeric = {false, true, true, true, true};
    table.emptyText = cutsAnyBar(cuts) ? "Nothing: every bar is from the rack." : "Nothing.";
    const std::vector<BuyLine> lines = buyList(cuts);
    for (const BuyLine& line : lines)
        table.rows.push_back({line.dimension, cuts.format.text(line.length), std::to_string(line.count),
                              line.costEach ? costEachText(line) : "not given", costText(line)});
    if (!lines.empty()) {
        const BuyTotal total = buyTotal(lines);
        const bool anyCost = total.unpriced < lines.size();
        table.rows.push_back({total.unpriced > 0 && anyCost ? "Total (of the costs given)" : "Total", "",
                              std::to_string(total.bars), "", anyCost ? amountText(total.cost) : ""});
        table.totalRow = true;
    }
    return table;
}
