#pragma once

// What the knapsacks' dynamic programming tables share: the items' copies
// as bundles of powers of two, and memory kept from one call to the next.

#include <algorithm>
#include <cstddef>
#include <vector>

// Calls take(bundle) for the copies of an item of `size` that `capacity`
// holds, at most `copies` (all of them for an item of no size), split into
// 1, 2, 4, ... and what is left: as 0/1 items of a table, some of these
// bundles add up to every count from none to all.
template <class Take>
void forEachBundle(long long size, long long copies, long long capacity, const Take& take)
{
    long long left = size == 0 ? copies : std::min(copies, capacity / size);
    for (long long bundle = 1; left > 0; bundle *= 2) {
        const long long taken = std::min(bundle, left);
        take(taken);
        left -= taken;
    }
}

// A bundle of one item's copies, as forEachBundle makes them: a 0/1 item
// of a table, its size and value those of all its copies.
struct Bundle {
    std::size_t item;
    long long copies;
    long long size;
    long long value;
};

// The tables a knapsack fills, each with memory of its own.
enum class Table { values, taken, stateNodes, states, nextStates, penalised };

// The memory of `table` on this thread, kept from one call to the next:
// column generation prices thousands of times, and asking the system
// anew each time costs more than much of the work.
template <Table table, class Cell>
std::vector<Cell>& tableMemory()
{
    thread_local std::vector<Cell> memory;
    return memory;
}
