#pragma once

#include "cutting/knapsack/Knapsack.h"
#include "cutting/knapsack/Tables.h"

#include <vector>

// Dynamic programming over the fills worth keeping rather than over every
// capacity: after each bundle, the fills of the bundles so far that no other
// beats in both size and value, less those whose fractional bound over the
// bundles left cannot beat the best fill yet. With a large capacity and
// values not all in one proportion to sizes, these are far fewer than the
// capacities. Each fill remembers its bundles as a chain of nodes. `fill`
// holds a fill whose bundles are worth `known`, which it replaces by the
// best if that is worth more (true), or it gives up once it has made
// 2^20 - 1 nodes (memory under 56 MB) or weighed more than `mostSteps`
// fills (false, `fill` untouched); `steps` counts the fills it weighed.
// Values as in fillByTable.
bool fillByStates(std::vector<Bundle> bundles, long long capacity, long long known, long long mostSteps,
                  KnapsackFill& fill, long long& steps);
