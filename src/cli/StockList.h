#pragma once

// The stock on hand per dimension, from --stock options or a stock file.

#include "CutListFile.h"
#include "LengthText.h"
#include "cutting/core/CuttingProblem.h"

#include <optional>
#include <string>
#include <vector>

struct StockEntry {
    std::string dimension;  // without spaces at either end
    StockType type;
    int line = 0;  // in the stock file; 0 for an option
    // From the stock file, counted, at no cost or none given: the rack's.
    bool onHand = false;
    bool priced = false;  // a cost is given
    // The dimension's saw settings where the stock file gives them; the
    // options' where not.
    std::optional<Rational> kerf{}, trim{}, keep{};
    std::string id{};  // a bar's in the rack file, unique; empty: none given
};

struct StockList {
    std::vector<StockEntry> entries;
    LineProblems problems;
    std::vector<LineProblem> notes;  // what was skipped on purpose ("note: ..."), and warnings
};

// The bytes of a stock file: dimension, length, count, cost per line, in
// that order or named by a header, which may add a unit column and the
// dimension's kerf, trim and keep (one value per dimension, on any of its
// lines). An empty count is unlimited, an empty cost the length. Lengths are planned in
// `unit`, and those written without one are in it unless the file gives
// theirs. An id column names single bars on the rack: a line with an id is
// one bar (a count of 1 or none, a cost of 0 or none), and no two lines
// have the same id.
StockList readStockFile(std::string bytes, LengthUnit unit = LengthUnit::in);

// The most bars one line of the rack (counted, at no cost) may hold: the
// rack file writes a line per bar.
inline constexpr long long kMostRackBars = 1'000'000;

// The number of a rack ID as --offcuts-out writes them, "R17": 17; none
// for other IDs.
std::optional<long long> rackIdNumber(const std::string& id);

// The text of one --stock option, "DIM=LEN[xCOUNT],LEN...". Problems come
// with line 0.
StockList readStockOption(const std::string& text, LengthUnit unit = LengthUnit::in);
