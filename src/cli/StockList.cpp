#include "StockList.h"

#include "LengthText.h"
#include "TableColumns.h"

#include <cctype>

namespace {

enum Field { kDimension, kLength, kCount, kCost };

const std::vector<Column> kColumns = {
    {{"dimension", "material", "profile"}, true},
    {{"length"}, true},
    {{"count", "quantity", "qty"}, false},
    {{"cost", "price"}, false},
};

// The stock type of a length, count and cost as written; an empty text
// when all is well, else what is wrong.
std::string readType(const std::string& length, const std::string& count, const std::string& cost, LengthUnit unit,
                     StockType& type)
{
    const ReadNumber readLengthValue = readLength(length, unit);
    if (!readLengthValue.value)
        return misread("length", length, readLengthValue);
    type = {*readLengthValue.value, std::nullopt, *readLengthValue.value};
    if (!trimmed(count).empty()) {
        const ReadNumber readCountValue = readCount(count, 0);
        if (!readCountValue.value)
            return misread("count", count, readCountValue);
        type.count = readCountValue.value->numerator();
    }
    if (!trimmed(cost).empty()) {
        const ReadNumber readCost = readAmount(cost);
        if (!readCost.value)
            return misread("cost", cost, readCost);
        type.cost = *readCost.value;
    }
    return {};
}

}  // namespace

StockList readStockFile(const std::string& text, LengthUnit unit)
{
    StockList list;
    const auto readsAsData = [unit](const CsvRow& row) {
        return row.fields.size() >= 2 && row.fields.size() <= kColumns.size() &&
               readLength(row.fields[kLength], unit).value;
    };
    bool any = false;
    TableReader table(kColumns, readsAsData, [&](CsvRow& row, const ColumnLayout& layout) {
        any = true;
        if (!layout.header && (row.fields.size() < 2 || row.fields.size() > 4)) {
            list.problems.push_back({row.line, "expected 2 to 4 fields (dimension, length, count, cost), found " +
                                                   std::to_string(row.fields.size())});
            return;
        }
        StockEntry entry{trimmed(field(row, layout, kDimension)), {}, row.line};
        std::string what = entry.dimension.empty() ? "no dimension given"
                                                   : readType(field(row, layout, kLength), field(row, layout, kCount),
                                                              field(row, layout, kCost), unit, entry.type);
        entry.onHand = what.empty() && entry.type.count &&
                       (trimmed(field(row, layout, kCost)).empty() || entry.type.cost == Rational(0));
        if (what.empty())
            list.entries.push_back(entry);
        else
            list.problems.push_back({row.line, what});
    });
    readTable(text, table, list.problems, list.notes);
    if (!any && list.problems.empty())
        list.problems.push_back({1, "the stock file lists no stock"});
    return list;
}

StockList readStockOption(const std::string& text, LengthUnit unit)
{
    StockList list;
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || trimmed(text.substr(0, equals)).empty()) {
        list.problems.push_back({0, "write it as DIMENSION=LENGTH[xCOUNT],LENGTH..."});
        return list;
    }
    const std::string dimension = trimmed(text.substr(0, equals));
    const std::string lengths = text.substr(equals + 1);
    for (std::size_t start = 0; start <= lengths.size();) {
        const std::size_t comma = std::min(lengths.find(',', start), lengths.size());
        std::string item = trimmed(lengths.substr(start, comma - start));
        start = comma + 1;
        // No length has an "x" in it: a count follows the last one.
        std::string count;
        const std::size_t x = item.find_last_of("xX");
        if (x != std::string::npos && x > 0 && !trimmed(item.substr(x + 1)).empty()) {
            count = trimmed(item.substr(x + 1));
            item = trimmed(item.substr(0, x));
        }
        StockEntry entry{dimension, {}, 0};
        const std::string what = readType(item, count, "", unit, entry.type);
        if (what.empty())
            list.entries.push_back(entry);
        else
            list.problems.push_back({0, what});
        if (comma == lengths.size())
            break;
    }
    return list;
}
