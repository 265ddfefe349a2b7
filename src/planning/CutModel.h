#pragma once

// The records of a cut list and of the plan cut from it. Plain values in
// standard containers; lengths are inches.

#include <string>
#include <unordered_map>
#include <vector>

// One line of the cut list, kept exactly as entered.
struct Part {
    std::string partNumber;  // optional, compared byte for byte
    double length;           // inches, > 0 as entered
    int quantity;            // pieces of this length, >= 1 as entered
    std::string dimension;   // material cross-section label, never empty
};

// Parts in the order they were added.
using CutList = std::vector<Part>;

// The cut list grouped by exact dimension label, each group in cut-list order.
using PartsByDimension = std::unordered_map<std::string, std::vector<Part>>;

// Dimension label to the length of its stock bars, whole inches (>= 1).
using StockLengthTable = std::unordered_map<std::string, int>;

// The cut lengths of one stock bar, in the order they were placed.
using StockCuts = std::vector<double>;

// Dimension label to its stock bars, in the order they were opened.
using CutPlan = std::unordered_map<std::string, std::vector<StockCuts>>;
