#pragma once

// The one rule that says whether a bar holds its pieces. A bar of length L
// holds c1 ... cn, in cut order, when
//     c1 + (K + c2) + ... + (K + cn) <= L - T
// summed left to right in IEEE double: n pieces need n - 1 kerfs, the cut
// that frees the offcut takes its kerf from the offcut, and no tolerance
// applies anywhere. The methods use these functions; the verifier sums
// the rule again on its own.

#include "CuttingProblem.h"

#include <cstdint>
#include <vector>

// The room a bar of `stockLength` offers to its pieces: L - T.
inline double usableLength(const CuttingProblem& problem, double stockLength)
{
    return stockLength - problem.trim;
}

// The left side of the rule for a bar's cuts (0 for none): the first piece
// alone, every later one with its kerf.
inline double usedLength(const CuttingProblem& problem, const std::vector<std::uint32_t>& cuts)
{
    double used = 0;
    for (std::size_t k = 0; k < cuts.size(); ++k) {
        const double piece = problem.demands[cuts[k]].length;
        used = k == 0 ? piece : used + (problem.kerf + piece);
    }
    return used;
}

inline bool holds(const CuttingProblem& problem, double stockLength, const std::vector<std::uint32_t>& cuts)
{
    return usedLength(problem, cuts) <= usableLength(problem, stockLength);
}
