/*
 * Searches depth first for the best fill; prepare() must run before branch(), which prunes with
 * the smallest sizes and running sums it builds.
 */
#include "cutting/knapsack/KnapsackSearch.h"

#include <algorithm>
#include <limits>

void KnapsackSearch::prepare()
{
    const std::size_t n = order.size();
    smallestFrom.assign(n + 1, std::numeric_limits<long long>::max());
    for (std::size_t k = n; k-- > 0;)
        smallestFrom[k] = std::min(smallestFrom[k + 1], items[order[k]].size);
    for (std::size_t k = 0; k < n; ++k) {
        const KnapsackItem& item = items[order[k]];
        bound.add(item.size, item.value, item.maxCopies);
    }
}

void KnapsackSearch::branch(std::size_t k, long long room, Int128 value)
{
    if (value > bestValue) {
        bestValue = value;
        best = current;
    }
    if (k == order.size() || room < smallestFrom[k])
        return;
    const Int128 most = value + bound.from(k, room);
    if (most <= bestValue)
        return;
    // The node past the limit is counted too, so `nodes > mostNodes` tells the caller that the
    // search was cut short.
    if (++nodes > mostNodes) {
        openBound = std::max(openBound, most);
        return;
    }
    const KnapsackItem& item = items[order[k]];
    // Sizes must be above 0 here. With room 10, size 3 and maxCopies 5, 3 copies fit, and the loop
    // tries 3, 2, 1, 0.
    const long long copiesThatFit = std::min(item.maxCopies, room / item.size);
    for (long long copies = copiesThatFit; copies >= 0; --copies) {
        current[order[k]] = copies;
        branch(k + 1, room - copies * item.size, value + Int128{copies} * item.value);
    }
    current[order[k]] = 0;
}
