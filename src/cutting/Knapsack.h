#pragma once

// The pricing problem of column generation: the most valuable multiset of
// items within a capacity, each item at most a given number of times.

#include <vector>

struct KnapsackItem {
    long long size;       // > 0
    long long maxCopies;  // >= 0
    double value;
};

struct KnapsackFill {
    double value = 0;
    std::vector<long long> copies;  // per item
};

// Exact: dynamic programming over the capacity when the table is small
// (items split into powers of two of their copies), else depth-first
// branch and bound with the greedy fractional bound. Items of no positive
// value are never taken.
KnapsackFill bestKnapsack(const std::vector<KnapsackItem>& items, long long capacity);
