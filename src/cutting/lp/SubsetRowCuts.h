#pragma once

// Subset-row cuts on three lengths (Jepsen, Petersen, Spoorendonk and
// Pisinger, 2008), in the rank-1 Chvátal-Gomory form that allows demands
// above one. A plan cuts exactly d_i pieces of each length i, so over
// three lengths S its bars hold d_S pieces, and half of what each bar
// holds of them, rounded down, sums to at most half of d_S, rounded down:
//     sum over patterns p of floor(a_S(p) / 2) x_p <= floor(d_S / 2).
// The LP's rows let the bars hold more than the demand, so the cut is not
// theirs: it removes fractional solutions such as three patterns with two
// of the three lengths each, used half each, whose bound the LP rounded
// up cannot lift to the optimum.

#include "cutting/core/Pattern.h"

#include <array>
#include <set>
#include <utility>
#include <vector>

struct SubsetRowCut {
    std::array<std::size_t, 3> items;  // ascending
};

// floor(a_S / 2) of a pattern's copies, and floor(d_S / 2) of a demand.
long long cutCopies(const SubsetRowCut& cut, const std::vector<long long>& copies);
long long cutLimit(const SubsetRowCut& cut, const std::vector<long long>& demand);

struct Separation {
    std::vector<SubsetRowCut> cuts;
    std::size_t candidates = 0;  // triples weighed
};

// Up to `most` cuts that the LP's solution, `used` as pairs of an index
// into `patterns` and its value, violates at `demand` by a clear margin,
// most violated first, none among `known`. Candidates are the triples in
// which two of the lengths share a pattern of a few lengths used
// fractionally and the third shares one with either, up to a limit.
Separation violatedCuts(const std::vector<Pattern>& patterns, const std::vector<std::pair<std::size_t, double>>& used,
                        const std::vector<long long>& demand, const std::set<std::array<std::size_t, 3>>& known,
                        std::size_t most);
