#pragma once

#include "cutting/knapsack/Knapsack.h"
#include "cutting/knapsack/Tables.h"

#include <vector>

// Dynamic programming over the capacity, the bundles as 0/1 items: adds
// the best fill of `bundles` within `capacity` to `fill`. The table's
// values are sums of bundle values: the caller checks that all of them
// together fit 64 bits.
void fillByTable(const std::vector<Bundle>& bundles, long long capacity, KnapsackFill& fill);
