/*
 * Keeps one row of best values by capacity, updated bundle by bundle, and marks each improvement
 * in `taken`, from which the copies are then read back.
 */
#include "cutting/knapsack/KnapsackTable.h"

void fillByTable(const std::vector<Bundle>& bundles, long long capacity, KnapsackFill& fill)
{
    std::vector<long long>& best = tableMemory<Table::values, long long>();
    std::vector<unsigned char>& taken = tableMemory<Table::taken, unsigned char>();  // a row of capacities per bundle
    const std::size_t width = static_cast<std::size_t>(capacity) + 1;
    best.assign(width, 0);
    taken.assign(bundles.size() * width, 0);
    for (std::size_t p = 0; p < bundles.size(); ++p) {
        const std::size_t size = static_cast<std::size_t>(bundles[p].size);
        unsigned char* row = &taken[p * width];
        // Falling, so that best[c - size] still excludes this bundle; rising, one of size 3 would
        // count twice at capacity 6.
        for (std::size_t c = width; c-- > size;) {
            const long long with = best[c - size] + bundles[p].value;
            if (with > best[c]) {
                best[c] = with;
                row[c] = 1;
            }
        }
    }
    fill.value += best[width - 1];
    std::size_t c = width - 1;
    // Last bundle first: row p holds the choice among bundles 0 to p, at the capacity the later
    // ones leave.
    for (std::size_t p = bundles.size(); p-- > 0;)
        if (taken[p * width + c]) {
            fill.copies[bundles[p].item] += bundles[p].copies;
            c -= static_cast<std::size_t>(bundles[p].size);
        }
}
