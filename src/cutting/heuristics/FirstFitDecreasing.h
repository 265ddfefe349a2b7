#pragma once

#include "cutting/core/CuttingProblem.h"
#include "cutting/core/CuttingResult.h"

// First fit decreasing, as the window packs, generalised to kerf, trim and
// several stock types, and exact: the bar rule is applied in whole units
// (ExactUnits). Pieces are taken longest first (equal lengths in cut-list
// order); each goes into the first open bar that holds it, else a new bar
// is opened at the longest stock type still on hand. When every piece is
// placed, each bar in turn is cut from the shortest type on hand that
// holds its pieces.
//
// With one unlimited stock type, no kerf and no trim, the bars and their
// cuts are those of optimizeCuts wherever the window's sums in double are
// exact (lengths in eighths, say); where double rounds, the two may
// differ. Pieces that no type on hand can take any more are left over.
// Every piece must fit the longest type (see piecesFittingNoStock).
CuttingResult firstFitDecreasing(const CuttingProblem& problem);

// The ticks (WorkMeter.h) that first fit decreasing spends making `plan`
// of `problem`: its lengths in exact units, its pieces, and the bars it
// offers each to every stock type.
long long firstFitTicks(const CuttingProblem& problem, const CuttingPlan& plan);

// The demands whose pieces no stock type holds even alone.
std::vector<std::uint32_t> piecesFittingNoStock(const CuttingProblem& problem);
