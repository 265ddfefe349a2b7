#pragma once

// The one rule that says whether a bar holds its pieces. A bar of length L
// holds c1 ... cn, in cut order, when
//     c1 + (K + c2) + ... + (K + cn) <= L - T
// in exact arithmetic: n pieces need n - 1 kerfs, the cut that frees the
// offcut takes its kerf from the offcut, and no tolerance applies. The
// methods compute it in whole units (ExactUnits); the verifier sums the
// rule again on its own, in fractions.

#include "cutting/core/CuttingPlan.h"
#include "cutting/core/ExactUnits.h"

// The left side of the rule for a bar's cuts (0 for none), summed no
// further than past the bar's L - T, so that it never overflows: the bar
// holds its cuts when this is at most units.usable[bar.stockType].
inline Int128 usedUnits(const ExactUnits& units, const Bar& bar)
{
    Int128 used = 0;
    for (std::size_t k = 0; k < bar.cuts.size() && used <= units.usable[bar.stockType]; ++k)
        used += (k == 0 ? 0 : units.kerf) + units.pieces[bar.cuts[k]];
    return used;
}

// What is left of a bar's L - T past its last piece, in exact units: the
// waste, or the offcut with the kerf that frees it.
inline Int128 leftoverUnits(const ExactUnits& units, const Bar& bar)
{
    return units.usable[bar.stockType] - usedUnits(units, bar);
}
