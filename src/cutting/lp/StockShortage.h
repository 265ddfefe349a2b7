#pragma once

#include "cutting/core/IntegerModel.h"
#include "cutting/core/WorkMeter.h"

#include <vector>

// Whether the stock on hand provably cannot cut every piece (`counts` per
// stock type, < 0 for unlimited). Pieces that an unlimited type holds can
// always be cut from it, so only the others count, on the types on hand:
// the LP of cutting them (PatternLp, goal cutEveryPiece) runs until the
// covers of its pieces and duals prove that they do not fit
// (BarCountBound.h), it converges, or the meter ends. False is no proof
// that a plan exists.
bool stockProvenShort(const IntegerModel& model, const std::vector<long long>& counts, WorkMeter& meter);
