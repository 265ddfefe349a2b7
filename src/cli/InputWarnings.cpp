#include "InputWarnings.h"

#include "PlannedCuts.h"
#include "QuotedText.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace {

// "2 X 2" and "2x2" alike: lower case, no spaces next to an "x".
std::string labelKey(const std::string& label)
{
    std::string key;
    for (char c : label) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const bool space = c == ' ' || c == '\t';
        if (space && !key.empty() && key.back() == 'x')
            continue;
        if (c == 'x')
            while (!key.empty() && (key.back() == ' ' || key.back() == '\t'))
                key.pop_back();
        key += c;
    }
    return key;
}

std::string at(const std::string& file, int line) { return file + ":" + std::to_string(line); }

}  // namespace

std::vector<InputWarning> inputWarnings(const CutListFile& cutList, const std::vector<StockEntry>& stock, Rational kerf,
                                        Rational trim, const LengthFormat& format, const InputNames& names)
{
    std::vector<InputWarning> warnings;
    std::map<std::string, int> firstLine;                           // label to its first line
    std::map<std::string, std::pair<std::string, int>> firstOfKey;  // key to its first label and line
    const CutListLine* shortest = nullptr;
    for (const CutListLine& line : cutList.lines) {
        if (!shortest || line.length < shortest->length)
            shortest = &line;
        const std::string& label = cutList.dimensions[line.dimension];
        if (!firstLine.emplace(label, line.line).second)
            continue;
        const auto [first, added] = firstOfKey.emplace(labelKey(label), std::make_pair(label, line.line));
        if (!added)
            warnings.push_back({at(names.cutList, line.line),
                                "dimension " + quotedText(label) + " differs from " + quotedText(first->second.first) +
                                    " (line " + std::to_string(first->second.second) +
                                    ") only in letter case or spacing around \"x\"; they are planned apart"});
    }

    std::set<std::string> unused;
    std::vector<std::pair<Rational, std::string>> stockLengths;  // of the dimensions planned, with where given
    for (const StockEntry& entry : stock) {
        const std::string where = entry.line > 0 ? at(names.stockFile, entry.line) : "--stock";
        if (firstLine.count(entry.dimension)) {
            stockLengths.push_back({entry.type.length, where});
            continue;
        }
        if (!unused.insert(entry.dimension).second)
            continue;
        std::string what = "dimension " + quotedText(entry.dimension) + ": no part needs it; not used";
        const auto similar = firstOfKey.find(labelKey(entry.dimension));
        if (similar != firstOfKey.end())
            what += " (the cut list has " + quotedText(similar->second.first) + ", line " +
                    std::to_string(similar->second.second) + ")";
        warnings.push_back({where, what});
    }
    for (const auto& [label, line] : firstLine)
        if (std::none_of(stock.begin(), stock.end(), [&](const StockEntry& entry) { return entry.dimension == label; }))
            stockLengths.push_back({defaultStockLength(format.unit), "the default for " + quotedText(label)});

    if (shortest && kerf > shortest->length)
        warnings.push_back({"", "--kerf " + format.text(kerf) + " is wider than the shortest piece (" +
                                    format.text(shortest->length) + ", " + at(names.cutList, shortest->line) + ")"});
    const auto shortestStock = std::min_element(stockLengths.begin(), stockLengths.end());
    const std::optional<Rational> twiceTrim = product(trim, 2);  // nothing: far more than any stock
    if (shortestStock != stockLengths.end() && (!twiceTrim || *twiceTrim > shortestStock->first))
        warnings.push_back({"", "--trim " + format.text(trim) + " is more than half the shortest stock (" +
                                    format.text(shortestStock->first) + ", " + shortestStock->second + ")"});
    return warnings;
}
