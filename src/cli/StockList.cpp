/*
 * Turns a stock table, or the text of one option, into stock entries, and collects messages for
 * what does not read instead of stopping at the first. Both ways share readType for the length,
 * count and cost. For a table, readTable feeds rows through a TableReader, which calls back the
 * lambda in readStockFile with the fields sorted by column. There the checks run in a fixed order,
 * and a row yields either an entry or the first message found. Two maps that live for one call
 * remember earlier lines, so that saw settings and ids are checked across rows.
 */
#include "StockList.h"

#include "LengthText.h"
#include "QuotedText.h"
#include "TableColumns.h"
#include "TextEncoding.h"

#include <cctype>
#include <map>

namespace {

// The order must match kColumns: a value here is both the index of its column there and the index
// of its field in TableRow::values. The fields up to kCost are also the positions of a row without
// a header, which readsAsData relies on.
enum Field { kDimension, kLength, kCount, kCost, kUnit, kKerf, kTrim, kKeep, kId };

const std::vector<Column> kColumns = {
    {{"dimension", "material", "profile"}, true, ColumnKind::name},
    {{"length"}, true, ColumnKind::length},
    {{"count", "quantity", "qty"}, false, ColumnKind::count},
    {{"cost", "price"}, false, ColumnKind::amount},
    {{"unit", "units"}, false, ColumnKind::unit},
    {{"kerf"}, false, ColumnKind::length, true},
    {{"trim"}, false, ColumnKind::length, true},
    {{"keep"}, false, ColumnKind::length, true},
    {{"id"}, false, ColumnKind::name, true},
};

// A saw setting of a dimension as the first line that gives it wrote it.
struct GivenSetting {
    Rational value;
    std::string written;
    int line;
};

// The kerf, trim and keep of a row into `entry`, each checked against what
// earlier lines gave its dimension (`given`, by dimension and field); an
// empty text when all is well, else what is wrong.
std::string readSawSettings(const TableRow& row, LengthUnit unit, StockEntry& entry,
                            std::map<std::pair<std::string, int>, GivenSetting>& given)
{
    for (const auto& [field, setting] :
         {std::pair<int, std::optional<Rational>*>{kKerf, &entry.kerf}, {kTrim, &entry.trim}, {kKeep, &entry.keep}}) {
        // A blank field neither sets nor contradicts anything, so a dimension may have its value
        // on one line only.
        const std::string& written = row.values[static_cast<std::size_t>(field)];
        if (trimmed(written).empty())
            continue;
        const std::string& name = kColumns[static_cast<std::size_t>(field)].names[0];
        // The unit comes from the row's unit column alone (rowUnit), not from plainUnit: a unit in
        // the header of the lengths says nothing about these columns.
        const ReadNumber read = readLength(written, unit, field != kKeep, row.rowUnit);
        if (!read.value)
            return misread(name, written, read);
        // emplace leaves an earlier setting in place, so `at` is the first line that gave this
        // dimension the field, and later lines are held against that one. The values are compared,
        // not the texts, so two spellings of one length agree.
        const auto [at, first] = given.emplace(std::make_pair(entry.dimension, field),
                                               GivenSetting{*read.value, trimmed(written), row.line});
        if (!first && at->second.value != *read.value)
            return name + " " + quotedText(written) + ": line " + std::to_string(at->second.line) + " gives " +
                   quotedText(entry.dimension) + " the " + name + " " + quotedText(at->second.written) +
                   "; a dimension has one " + name;
        *setting = *read.value;
    }
    return {};
}

// The stock type of a length, count and cost as written; an empty text
// when all is well, else what is wrong.
std::string readType(const std::string& length, const std::string& count, const std::string& cost, LengthUnit unit,
                     std::optional<LengthUnit> plainUnit, StockType& type)
{
    const ReadNumber readLengthValue = readLength(length, unit, false, plainUnit);
    if (!readLengthValue.value)
        return misread("length", length, readLengthValue);
    // The defaults for a blank count and cost: no count means unlimited, and the cost equals the
    // length, so a 96 long bar costs 96.
    type = {*readLengthValue.value, std::nullopt, *readLengthValue.value};
    if (!trimmed(count).empty()) {
        // A count of 0 is accepted here, unlike in TableReader's guess at split numbers, which
        // asks for at least 1.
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

StockList readStockFile(std::string bytes, LengthUnit unit)
{
    StockList list;
    // Without a header a row can fill only the four fields from dimension to cost, since the other
    // columns need one. The lower bound of 2 is tested before fields[kLength] is read, as a
    // shorter row has no such field.
    const auto readsAsData = [unit](const CsvRow& row) {
        const std::size_t filled = filledFields(row);
        return filled >= 2 && filled <= kCost + 1 && readLength(row.fields[kLength], unit).value;
    };
    // Set by a row even when it turns out bad. It tells an empty table from one whose rows failed.
    bool any = false;
    std::map<std::pair<std::string, int>, GivenSetting> given;
    std::map<std::string, int> lineOfId;
    TableReader table(
        kColumns, readsAsData,
        [&](const TableRow& row) {
            any = true;
            StockEntry entry{trimmed(row.values[kDimension]), {}, row.line};
            const std::string& cost = row.values[kCost];
            // From here on `what` holds the first problem of the row, and each later check runs
            // only while it is empty.
            std::string what = entry.dimension.empty() ? "no dimension given"
                                                       : readType(row.values[kLength], row.values[kCount], cost, unit,
                                                                  row.plainUnit, entry.type);
            if (what.empty())
                what = readSawSettings(row, unit, entry, given);
            entry.id = trimmed(row.values[kId]);
            if (what.empty() && !entry.id.empty()) {
                // An id alone means one bar. The count must be filled in before onHand is worked
                // out below, which needs a count.
                if (!entry.type.count)
                    entry.type.count = 1;
                const auto [first, added] = lineOfId.emplace(entry.id, row.line);
                if (*entry.type.count != 1)
                    what = "id " + quotedText(entry.id) + " names one bar: its count is 1 or none";
                else if (!added)
                    what = "id " + quotedText(entry.id) + " is also on line " + std::to_string(first->second) +
                           "; each bar has its own";
            }
            // The text of the cost is tested before its value, since a blank cost has already
            // become the length. So a count of 5 with no cost or a cost of 0 is on hand; a count
            // of 5 at cost 12 is not, nor is a line without a count.
            entry.onHand =
                what.empty() && entry.type.count && (trimmed(cost).empty() || entry.type.cost == Rational(0));
            // An id names a bar on the rack, which is not bought.
            if (what.empty() && !entry.id.empty() && !entry.onHand)
                what = "id " + quotedText(entry.id) + " names a bar on the rack: its cost is 0 or none";
            // A count of the rack is bars someone put there: a count past this is a slip.
            if (what.empty() && entry.onHand && *entry.type.count > kMostRackBars)
                what = "count " + quotedText(trimmed(row.values[kCount])) + ": more than " +
                       std::to_string(kMostRackBars) + " bars on the rack; give bought stock a cost";
            entry.priced = !trimmed(cost).empty();
            entry.type.onHand = entry.onHand;
            if (what.empty())
                list.entries.push_back(entry);
            else
                list.problems.add(row.line, what);
        },
        list.problems);
    readTable(std::move(bytes), table, list.problems, list.notes);
    // Rows that the table refuses never reach the lambda but leave a problem, so this message
    // appears only when nothing else explains the empty list.
    if (!any && list.problems.empty())
        list.problems.add(1, "the stock file lists no stock");
    return list;
}

// Either case of the letter is taken and leading zeros are dropped, so "R17", "r17" and "R017" all
// give 17: different ids can share a number.
std::optional<long long> rackIdNumber(const std::string& id)
{
    // Up to 18 digits, which a long long holds.
    if (id.size() < 2 || id.size() > 19 || (id[0] != 'R' && id[0] != 'r'))
        return std::nullopt;
    long long number = 0;
    for (std::size_t k = 1; k < id.size(); ++k) {
        if (!std::isdigit(static_cast<unsigned char>(id[k])))
            return std::nullopt;
        number = number * 10 + (id[k] - '0');
    }
    return number;
}

StockList readStockOption(const std::string& text, LengthUnit unit)
{
    StockList list;
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || trimmed(text.substr(0, equals)).empty()) {
        list.problems.add(0, "write it as DIMENSION=LENGTH[xCOUNT],LENGTH...");
        return list;
    }
    const std::string dimension = trimmed(text.substr(0, equals));
    if (!isUtf8(dimension) || characterCount(dimension) > kLongestName) {
        list.problems.add(0, "dimension " + quotedText(dimension) + ": " +
                                 (isUtf8(dimension) ? "longer than " + std::to_string(kLongestName) + " characters"
                                                    : "not UTF-8 text"));
        return list;
    }
    const std::string lengths = text.substr(equals + 1);
    // The bound is inclusive so that an empty text after "=" or after a last comma still makes one
    // empty item, which goes to readType instead of vanishing. "96," gives "96" and then "".
    for (std::size_t start = 0; start <= lengths.size();) {
        const std::size_t comma = std::min(lengths.find(',', start), lengths.size());
        std::string item = trimmed(lengths.substr(start, comma - start));
        start = comma + 1;
        // No length has an "x" in it: a count follows the last one.
        std::string count;
        const std::size_t x = item.find_last_of("xX");
        // "96x4" splits into the length "96" and the count "4". With nothing before or after the
        // "x", as in "x4" or "96x", the item stays whole and is read as a length.
        if (x != std::string::npos && x > 0 && !trimmed(item.substr(x + 1)).empty()) {
            count = trimmed(item.substr(x + 1));
            item = trimmed(item.substr(0, x));
        }
        StockEntry entry{dimension, {}, 0};
        const std::string what = readType(item, count, "", unit, std::nullopt, entry.type);
        if (what.empty())
            list.entries.push_back(entry);
        else
            list.problems.add(0, what);
        if (comma == lengths.size())
            break;
    }
    return list;
}
