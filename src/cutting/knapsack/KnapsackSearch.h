#pragma once

#include "cutting/knapsack/FractionalBound.h"
#include "cutting/knapsack/Knapsack.h"

#include <cstddef>
#include <vector>

// A depth-first branch and bound over the items of `order`, each from the
// most copies that fit down to none, pruned by the greedy fractional bound.
// Past `mostNodes` nodes it leaves the rest unsearched, keeping the most
// they could give in openBound.
struct KnapsackSearch {
    const std::vector<KnapsackItem>& items;
    std::vector<std::size_t> order;  // by value per unit of size, best first
    std::vector<long long> current, best;
    long long mostNodes;
    Int128 bestValue = 0;
    Int128 openBound = 0;  // the most that the nodes left unsearched could give
    long long nodes = 0;
    std::vector<long long> smallestFrom;  // over `order` from each position on
    FractionalBound bound;                // over `order`, all copies of each item a block

    void prepare();
    void branch(std::size_t k, long long room, Int128 value);
};
