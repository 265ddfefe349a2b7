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

// The same warnings as the options get, of a kerf or trim the stock file
// gives a dimension: against that dimension's shortest piece and stock.
void addSawSettingWarnings(const CutListFile& cutList, const std::vector<StockEntry>& stock, const LengthFormat& format,
                           const InputNames& names, std::vector<InputWarning>& warnings)
{
    std::map<std::string, const CutListLine*> shortestPiece;
    for (const CutListLine& line : cutList.lines) {
        const CutListLine*& shortest = shortestPiece[cutList.dimensions[line.dimension]];
        if (!shortest || line.length < shortest->length)
            shortest = &line;
    }
    std::map<std::string, Rational> shortestStock;
    for (const StockEntry& entry : stock)
        if (const auto [at, added] = shortestStock.emplace(entry.dimension, entry.type.length); !added)
            at->second = std::min(at->second, entry.type.length);
    std::set<std::pair<std::string, std::string>> said;  // dimension and setting
    for (const StockEntry& entry : stock) {
        const auto piece = shortestPiece.find(entry.dimension);
        if (piece == shortestPiece.end())
            continue;
        const std::string where = at(names.stockFile, entry.line);
        if (entry.kerf && *entry.kerf > piece->second->length && said.insert({entry.dimension, "kerf"}).second)
            warnings.push_back({where, "kerf " + format.text(*entry.kerf) + " of " + quotedText(entry.dimension) +
                                           " is wider than its shortest piece (" + format.text(piece->second->length) +
                                           ", " + at(names.cutList, piece->second->line) + ")"});
        const std::optional<Rational> twiceTrim = entry.trim ? product(*entry.trim, 2) : std::nullopt;
        if (entry.trim && (!twiceTrim || *twiceTrim > shortestStock[entry.dimension]) &&
            said.insert({entry.dimension, "trim"}).second)
            warnings.push_back({where, "trim " + format.text(*entry.trim) + " of " + quotedText(entry.dimension) +
                                           " is more than half its shortest stock (" +
                                           format.text(shortestStock[entry.dimension]) + ")"});
    }
}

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
    addSawSettingWarnings(cutList, stock, format, names, warnings);
    return warnings;
}
