#pragma once

#include "CutModel.h"

// Packs the pieces of one dimension into stock bars, first fit decreasing:
// every part contributes its length `quantity` times (none when quantity <= 0),
// the pieces are taken longest first, and each goes into the first stock whose
// used length plus the piece is <= stockLength, in IEEE double with the used
// length summed in placement order; otherwise it opens a new stock. A piece
// longer than the stock gets a stock of its own.
//
// Only appends to `stocks`: stocks already there are searched for room first.
void optimizeCuts(const std::vector<Part>& parts, double stockLength, std::vector<StockCuts>& stocks);
