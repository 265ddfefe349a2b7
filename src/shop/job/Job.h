#pragma once

// A job of the shop window: the cut list, the stock of every dimension
// (the rack included) and the saw settings, each value as the user typed
// it. Nothing here is read as a number: that is JobCheck.h's, with the
// readers of tilsa-plan, so that a job means what the same files would.

#include <string>
#include <vector>

// A line of the cut list.
struct CutRow {
    std::string part;
    std::string dimension;
    std::string length;    // any notation tilsa-plan reads: 23 5/8, 1' 11", 600 mm
    std::string quantity;  // a whole number of at least 1

    bool operator==(const CutRow& other) const;
    bool operator!=(const CutRow& other) const { return !(*this == other); }
};

enum class CutColumn { part, dimension, length, quantity };
inline constexpr int kCutColumns = 4;

// A line of the stock: bars of one length of a dimension. A count without
// a cost (or at cost 0) is bars on the rack, as in a stock file; an empty
// count is as many as needed, bought.
struct StockRow {
    std::string dimension;
    std::string length;
    std::string count;  // empty: as many as needed
    std::string cost;   // empty: the length
    std::string id;     // a single bar on the rack, as the rack file names it; empty: none

    bool operator==(const StockRow& other) const;
    bool operator!=(const StockRow& other) const { return !(*this == other); }
};

enum class StockColumn { dimension, length, count, cost, id };
inline constexpr int kStockColumns = 5;

// The cell of a row in a column.
std::string& cellOf(CutRow& row, CutColumn column);
const std::string& cellOf(const CutRow& row, CutColumn column);
std::string& cellOf(StockRow& row, StockColumn column);
const std::string& cellOf(const StockRow& row, StockColumn column);

// A dimension's own kerf, trim and keep, where they differ from the job's.
struct DimensionSaw {
    std::string dimension;
    std::string kerf, trim, keep;  // empty: the job's

    bool operator==(const DimensionSaw& other) const;
    bool operator!=(const DimensionSaw& other) const { return !(*this == other); }
};

// The job's settings, with tilsa-plan's defaults.
struct SawSettings {
    std::string units = "in";  // of lengths written without one, and of every length shown
    std::string kerf = "0";
    std::string trim = "0";
    std::string keep;  // empty: no offcut is kept
    bool decimalInches = false;
    std::string method = "best";  // or "ffd"
    double timeLimit = 10;        // seconds
    std::string labelSheet = "letter-3x10";
    bool groupBars = false;
    bool fewerPatterns = false;

    bool operator==(const SawSettings& other) const;
    bool operator!=(const SawSettings& other) const { return !(*this == other); }
};

struct Job {
    std::vector<CutRow> cuts;
    std::vector<StockRow> stock;
    std::vector<DimensionSaw> dimensionSaws;
    SawSettings settings;

    bool operator==(const Job& other) const;
    bool operator!=(const Job& other) const { return !(*this == other); }
};

// The dimensions the cut list names, in the order it first names them,
// then those only the stock names; without spaces at either end, each once.
std::vector<std::string> dimensionsOf(const Job& job);
