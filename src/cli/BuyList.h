#pragma once

// What a plan buys: the bars it cuts that are not on hand, per dimension
// and stock length (and cost), for an order. Bars from the rack are not
// bought and not listed.

#include "PlannedCuts.h"

#include <optional>
#include <string>
#include <vector>

struct BuyLine {
    std::string dimension;
    Rational length;
    long long count = 0;
    std::optional<Rational> costEach;  // nothing: no cost given (the plan priced the bar at its length)
    FractionSum cost;                  // count x costEach; zero without one
};

// Dimension by dimension in plan order, longest stock first, then cheapest.
std::vector<BuyLine> buyList(const PlannedCuts& cuts);

// The bars of every line, and the cost of those with a cost given.
struct BuyTotal {
    long long bars = 0;
    FractionSum cost;
    std::size_t unpriced = 0;  // lines without a cost
};
BuyTotal buyTotal(const std::vector<BuyLine>& lines);

// An amount of money as the outputs print it: the shortest decimal that
// reads back as its nearest double (12.5, 1234.56).
std::string amountText(const FractionSum& amount);

// The order as CSV: dimension, length, count, cost_each, cost per line
// (the costs empty where none is given), no total row, so that every row
// is a line of the order.
std::string buyCsv(const PlannedCuts& cuts);

// The "To buy" lines of the summary: one per line of the order, and the
// total.
std::string buySummary(const PlannedCuts& cuts);

// The sheet's "To buy" table.
ReportTable buyTable(const PlannedCuts& cuts);
