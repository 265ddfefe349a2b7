#include "CutListFile.h"

#include "LengthText.h"
#include "TableColumns.h"

#include <algorithm>
#include <unordered_map>

namespace {

enum Field { kPart, kDimension, kLength, kQuantity };

const std::vector<Column> kColumns = {
    {{"part number", "part", "part #"}, false, ColumnKind::name},
    {{"dimension", "material", "profile"}, true, ColumnKind::name},
    {{"length"}, true, ColumnKind::length},
    {{"quantity", "qty"}, true, ColumnKind::count},
    {{"unit", "units"}, false, ColumnKind::unit},
};

}  // namespace

CutListFile readCutListFile(std::string bytes, LengthUnit unit)
{
    CutListFile file;
    // Room for a line per line of text, so that the list never grows by copying.
    file.lines.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    std::unordered_map<std::string, std::uint32_t> dimensionIndex;
    const auto readsAsData = [unit](const CsvRow& row) {
        return filledFields(row) == kQuantity + 1 && readLength(row.fields[kLength], unit).value &&
               readCount(row.fields[kQuantity], 1).value;
    };
    TableReader table(
        kColumns, readsAsData,
        [&](const TableRow& row) {
            std::string dimension = trimmed(row.values[kDimension]);
            const std::string& length = row.values[kLength];
            const std::string& quantity = row.values[kQuantity];
            const ReadNumber readLengthValue = readLength(length, unit, false, row.plainUnit);
            const ReadNumber readQuantity = readCount(quantity, 1);
            std::string what;
            if (dimension.empty())
                what = "no dimension given";
            else if (!readLengthValue.value)
                what = misread("length", length, readLengthValue);
            else if (!readQuantity.value)
                what = misread("quantity", quantity, readQuantity);
            if (!what.empty()) {
                file.problems.add(row.line, what);
                return;
            }
            const auto [index, added] =
                dimensionIndex.emplace(std::move(dimension), static_cast<std::uint32_t>(file.dimensions.size()));
            if (added)
                file.dimensions.push_back(index->first);
            file.lines.push_back(
                {row.line, index->second, row.values[kPart], *readLengthValue.value, readQuantity.value->numerator()});
        },
        file.problems);
    readTable(std::move(bytes), table, file.problems, file.notes);
    if (file.lines.empty() && file.problems.empty())
        file.problems.add(1, "the cut list has no parts");
    return file;
}
