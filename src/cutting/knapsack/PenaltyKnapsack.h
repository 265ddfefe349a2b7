#pragma once

// The pricing knapsack once the pattern LP has subset-row cuts or
// branches on pairs of pieces: a fill pays, for every cut, its weight
// times half the copies it holds of the cut's three items, rounded down,
// and keeps to the pairs' rules. Penalties only lower a fill's worth, and
// rules only remove fills, so the best fill without either bounds every
// fill with them: a depth-first search over the items (those a pair
// holds together taken as one), pruned by a table of those best fills
// (items from each position on, every room), finds the best fill in
// whole numbers.

#include "cutting/knapsack/Knapsack.h"

#include <array>
#include <utility>
#include <vector>

struct KnapsackPenalty {
    std::array<std::size_t, 3> items;
    long long weight;  // >= 0
};

// Pairs of items of one copy at most: a fill holds both or neither of a
// pair `together` (unless either has no copy to give, when the rule is
// moot), and never both of a pair `apart`.
struct KnapsackPairs {
    std::vector<std::pair<std::size_t, std::size_t>> together, apart;
    bool empty() const { return together.empty() && apart.empty(); }
};

// Whether the table for `items` at `capacity` stays small enough to build
// at every pricing, whatever their values: with it larger, the LP takes
// neither cuts nor pairs.
bool penaltyKnapsackFits(const std::vector<KnapsackItem>& items, long long capacity);

// The most valuable fill within the rules, less its penalties; exact
// (upperBound == value) unless the search meets its limit of nodes, when
// upperBound still bounds every fill. Work in ticks as bestKnapsack's
// (the table's cells, search nodes). For items and capacity where
// penaltyKnapsackFits, with values whose sum over every copy stays below
// 2^63.
KnapsackFill bestKnapsackWithPenalties(const std::vector<KnapsackItem>& items, long long capacity,
                                       const std::vector<KnapsackPenalty>& penalties, const KnapsackPairs& pairs);
