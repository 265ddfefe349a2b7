#pragma once

// Bin completion (Korf 2002, 2003): a plan of exactly a given number of
// bars of one capacity, or none found. Bar by bar, the longest piece left
// is given a bar, and the bar is completed by each set of the pieces left
// that fills it within the waste the count allows (the bars' room less the
// pieces' length, over all bars), longest pieces first, then the next bar.
// Only completions to which no piece left fits are tried: a piece that
// fits a bar's gap can always move there without costing a bar.
// Where the bound is already the optimum and the waste it allows is small
// (lists whose bars fill exactly, as the triplets of the classic sets do),
// this finds the plan in a fraction of what the pattern LP takes; where
// no such plan exists, it only ends on its work.

#include <optional>
#include <vector>

// Sizes per length (longest first, each > 0), the pieces of each, and the
// bars' capacity, in the same whole units. The patterns of the `bars`
// bars (copies per length), or nothing once `mostTicks` of work pass
// without a plan. `work` grows by the ticks spent: a tick is a step of
// the search, a bar begun or a length weighed for one.
std::optional<std::vector<std::vector<long long>>> completeBins(const std::vector<long long>& sizes,
                                                                const std::vector<long long>& demand,
                                                                long long capacity, long long bars,
                                                                long long mostTicks, long long& work);
