#pragma once

// The pricing knapsack once the pattern LP has subset-row cuts: a fill
// pays, for every cut, its weight times half the copies it holds of the
// cut's three items, rounded down. Penalties only lower a fill's worth, so
// the best fill without them bounds every fill with them: a depth-first
// search over the items, pruned by a table of those best fills (items from
// each position on, every room), finds the best fill in whole numbers.

#include "Knapsack.h"

#include <array>
#include <vector>

struct KnapsackPenalty {
    std::array<std::size_t, 3> items;
    long long weight;  // >= 0
};

// Whether the table for `items` at `capacity` stays small enough to build
// at every pricing, whatever their values: with it larger, the LP takes
// no cuts.
bool penaltyKnapsackFits(const std::vector<KnapsackItem>& items, long long capacity);

// The most valuable fill, less its penalties; exact (upperBound == value)
// unless the search meets its limit of nodes, when upperBound still bounds
// every fill. Work in ticks as bestKnapsack's (table cells / 512, search
// nodes). For items and capacity where penaltyKnapsackFits, with values
// whose sum over every copy stays below 2^63.
KnapsackFill bestKnapsackWithPenalties(const std::vector<KnapsackItem>& items, long long capacity,
                                       const std::vector<KnapsackPenalty>& penalties);
