#pragma once

// Bin completion (Korf 2002, 2003): a plan of exactly a given number of
// bars of one capacity, or none found. Bar by bar, the longest piece left
// is given a bar, and each way to fill the rest of it from the pieces left
// within the waste the count allows (the bars' room less the pieces'
// length, over all bars) is tried, the fullest first, then the next bar.
// Only fills to which no piece left fits are tried: a piece that fits a
// bar's gap can always move there without costing a bar.
// It serves where the pattern LP is whole and gives the tree nothing to
// split by, yet its dives miss the plan: the waste allowed is small, and
// trying the fullest fills first finds such a plan quickly. Where none
// exists it only ends on its work.

#include <optional>
#include <vector>

// Sizes per length (longest first, each > 0), the pieces of each, and the
// bars' capacity, in the same whole units. The patterns of the `bars`
// bars (copies per length), or nothing once `mostTicks` of work pass
// without a plan. `work` grows by the ticks spent (WorkMeter.h): at most
// about a microsecond each. Each fill held is charged two ticks, so they
// take at most about 75 bytes a tick of `mostTicks`.
std::optional<std::vector<std::vector<long long>>> completeBins(const std::vector<long long>& sizes,
                                                                const std::vector<long long>& demand,
                                                                long long capacity, long long bars, long long mostTicks,
                                                                long long& work);
