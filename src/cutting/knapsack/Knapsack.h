#pragma once

// The pricing problem of column generation, and the most a bar can hold
// of weighted pieces for the bounds: the most valuable multiset of items
// within a capacity, each item at most a given number of times. Whole
// numbers throughout, so that its answer is exact.

#include "cutting/core/Int128.h"

#include <vector>

struct KnapsackItem {
    long long size;       // >= 0
    long long maxCopies;  // >= 0
    long long value;      // >= 0
};

struct KnapsackFill {
    Int128 value = 0;               // of the fill
    Int128 upperBound = 0;          // no fill is worth more
    std::vector<long long> copies;  // per item
    // Ticks (WorkMeter.h): a pass over the items, the table's cells, the
    // search's nodes, the fills the dynamic programming over fills weighs.
    long long work = 0;
};

// Items split into powers of two of their copies. Dynamic programming over
// the capacity when the table is small; else a short depth-first branch
// and bound with the greedy fractional bound, then, from its best fill,
// dynamic programming over the fills no other beats in size and value
// that bounds could still lift above the best (few when values are not
// all in one proportion to sizes, as duals are not), then, if those take
// the work the table would (up to 5M cells) or grow past their limit, the
// table or a long branch and bound; all in exact integers. Exact
// (upperBound == value) unless the long search meets its limit of nodes,
// which only lists built against it reach; upperBound then still bounds
// every fill, from the fractional bounds of the nodes left. Memory under
// 60 MB. Items of no value are never taken; those of no size are taken
// whole.
KnapsackFill bestKnapsack(const std::vector<KnapsackItem>& items, long long capacity);
