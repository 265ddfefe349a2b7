#pragma once

// The general cutting problem of one dimension: pieces of given lengths and
// quantities, cut from bars of one or more stock lengths (each with a count
// on hand, or unlimited, and a cost), with a saw blade of width `kerf` and
// `trim` taken off the start of every bar. Lengths are inches.

#include <optional>
#include <string>
#include <vector>

struct StockType {
    double length;
    std::optional<long long> count;  // bars on hand; empty: as many as needed
    double cost;                     // of one bar
};

// One line of the cut list: `quantity` pieces of `length`.
struct Demand {
    std::string partNumber;
    double length;
    long long quantity;
    int line = 0;  // where the cut list gives it, for messages
};

struct CuttingProblem {
    std::string dimension;
    std::vector<StockType> stock;
    std::vector<Demand> demands;
    double kerf = 0;
    double trim = 0;
};
