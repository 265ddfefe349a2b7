#include "Job.h"

#include "LengthText.h"

#include <set>
#include <tuple>

bool CutRow::operator==(const CutRow& other) const
{
    return std::tie(part, dimension, length, quantity) ==
           std::tie(other.part, other.dimension, other.length, other.quantity);
}

bool StockRow::operator==(const StockRow& other) const
{
    return std::tie(dimension, length, count, cost, id) ==
           std::tie(other.dimension, other.length, other.count, other.cost, other.id);
}

bool DimensionSaw::operator==(const DimensionSaw& other) const
{
    return std::tie(dimension, kerf, trim, keep) == std::tie(other.dimension, other.kerf, other.trim, other.keep);
}

bool SawSettings::operator==(const SawSettings& other) const
{
    return std::tie(units, kerf, trim, keep, decimalInches, method, timeLimit, labelSheet, groupBars, fewerPatterns) ==
           std::tie(other.units, other.kerf, other.trim, other.keep, other.decimalInches, other.method, other.timeLimit,
                    other.labelSheet, other.groupBars, other.fewerPatterns);
}

bool Job::operator==(const Job& other) const
{
    return std::tie(cuts, stock, dimensionSaws, settings) ==
           std::tie(other.cuts, other.stock, other.dimensionSaws, other.settings);
}

namespace {

// The cell of a row, const or not.
template <class Row>
auto& cutCell(Row& row, CutColumn column)
{
    switch (column) {
    case CutColumn::part: return row.part;
    case CutColumn::dimension: return row.dimension;
    case CutColumn::length: return row.length;
    case CutColumn::quantity: break;
    }
    return row.quantity;
}

template <class Row>
auto& stockCell(Row& row, StockColumn column)
{
    switch (column) {
    case StockColumn::dimension: return row.dimension;
    case StockColumn::length: return row.length;
    case StockColumn::count: return row.count;
    case StockColumn::cost: return row.cost;
    case StockColumn::id: break;
    }
    return row.id;
}

}  // namespace

std::string& cellOf(CutRow& row, CutColumn column) { return cutCell(row, column); }
const std::string& cellOf(const CutRow& row, CutColumn column) { return cutCell(row, column); }
std::string& cellOf(StockRow& row, StockColumn column) { return stockCell(row, column); }
const std::string& cellOf(const StockRow& row, StockColumn column) { return stockCell(row, column); }

std::vector<std::string> dimensionsOf(const Job& job)
{
    std::vector<std::string> dimensions;
    std::set<std::string> seen;
    const auto add = [&](const std::string& written) {
        std::string dimension = trimmed(written);
        if (!dimension.empty() && seen.insert(dimension).second)
            dimensions.push_back(std::move(dimension));
    };
    for (const CutRow& row : job.cuts)
        add(row.dimension);
    for (const StockRow& row : job.stock)
        add(row.dimension);
    return dimensions;
}
