#pragma once

#include "cutting/core/CuttingPlan.h"
#include "cutting/core/CuttingProblem.h"

// Puts the plan in the saw's order (BarOrder.h), then names each piece by
// the demand it is cut for, as every report names parts (PlanOrder.h): the
// pieces of a length go to the demands of that length in plan order, so
// that every output numbers the bars alike and names the same part for the
// same piece. The plan must cut every demand's quantity.
void attributeInPlanOrder(const CuttingProblem& problem, CuttingPlan& plan);
