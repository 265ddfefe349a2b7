#pragma once

#include "cutting/core/CuttingPlan.h"
#include "cutting/core/CuttingProblem.h"

// Hands the pieces of each length out to the demands of that length the
// way the cut report does: in plan order (bar by bar, cut by cut), the
// first pieces, as many as its quantity, to the first such demand in
// cut-list order, the next ones to the next. Pieces of equal length cannot
// be told apart at the saw, so this changes nothing that is cut; it makes
// every output name the same part for the same piece. The plan must cut
// every demand's quantity.
void attributeInPlanOrder(const CuttingProblem& problem, CuttingPlan& plan);
